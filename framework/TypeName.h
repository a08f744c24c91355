#pragma once
// The full, namespace-qualified name of a type written with dots ("Quarrytone.SoundManager"),
// for log texts.

#include <string>
#include <typeinfo>

namespace Quarrytone {

std::string DottedTypeName(const std::type_info& type);

template <class T>
const std::string& TypeNameOf() {
    static const std::string name = DottedTypeName(typeid(T));
    return name;
}

}  // namespace Quarrytone
