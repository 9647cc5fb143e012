#pragma once
// Formatting and reading routines behind rt::Picture, one set per picture kind.
// Thread-safety: pure functions, safe from any thread.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/date_time.h"
#include "runtime/core/picture.h"
#include "runtime/core/value.h"

namespace rt::picture_codecs {

std::string formatNumber(const Picture::Number& n, int width, const Value& v);
std::optional<Value> readNumber(const Picture::Number& n, std::string_view typed);

std::string formatScientific(int width, int places, bool blankWhenZero, const Value& v);
std::optional<Value> readScientific(std::string_view typed);

int dateWidth(int style);
bool knownDateStyle(int style);
std::string formatDate(int style, Date d);
std::optional<Value> readDate(int style, std::string_view typed);

int timeWidth(int style);
bool knownTimeStyle(int style);
std::string formatTime(int style, Time t);
std::optional<Value> readTime(std::string_view typed);

std::string formatPattern(std::string_view pattern, bool blankWhenZero, const Value& v);
std::optional<Value> readPattern(std::string_view pattern, std::string_view typed);

// Typed text without the blanks and tabs around it.
std::string trimBlanks(std::string_view s);

// Two-digit years typed into date entries: 00-49 are 2000-2049, 50-99 are 1950-1999.
int expandTwoDigitYear(int yy);

}  // namespace rt::picture_codecs
