# tw_find_host_jni(): finds the host's JDK for JNI (JNI_FOUND, JNI::JVM, JAVA_INCLUDE_PATH[2]).
# Without JAVA_HOME, the JDK is the one whose javac is on the path (/usr/lib/jvm/<jdk>/bin/javac):
# Debian's JDK packages make no default-java link of their own.
macro(tw_find_host_jni)
  if(NOT DEFINED ENV{JAVA_HOME} AND NOT JAVA_HOME)
    find_program(TW_JAVAC javac)
    if(TW_JAVAC)
      file(REAL_PATH "${TW_JAVAC}" _tw_javac)
      cmake_path(GET _tw_javac PARENT_PATH _tw_jdk_bin)
      cmake_path(GET _tw_jdk_bin PARENT_PATH JAVA_HOME)
    endif()
  endif()
  find_package(JNI COMPONENTS JVM)
endmacro()
