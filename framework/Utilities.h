#pragma once
// Small helpers of the framework. ConvertToJsonString writes a saved value as compact JSON:
// maps in their own key order, lists in order, texts quoted with the JSON escapes, booleans as
// true/false and integers in decimal (negative ones with a leading minus sign). No spaces, no
// line breaks.
//
// With addQuoteEscapes, every quotation mark the serialiser itself puts around keys and texts is
// written as \" (for embedding the result in another quoted text); the escapes inside texts are
// the same either way. Bytes of a text that are not well-formed UTF-8 are written as U+FFFD, so
// the output is always readable JSON.

#include <string>

#include "framework/SaveRecord.h"
#include "framework/SaveValue.h"

namespace Quarrytone {

class Utilities {
public:
    static std::string ConvertToJsonString(const SaveValue& value, bool addQuoteEscapes = false);
    static std::string ConvertToJsonString(const SaveRecord& record, bool addQuoteEscapes = false);
};

}  // namespace Quarrytone
