#pragma once
// GLO_API marks what libqev_global.so shows the libraries and programs above it. The library is
// built with hidden visibility (-fvisibility=hidden -fvisibility-inlines-hidden): a class, function
// or variable without the mark stays inside it. A class carries the mark when another library
// calls its members, derives from it, or catches or casts to it (its type information and
// vtable then come from here).
#define GLO_API __attribute__((visibility("default")))
