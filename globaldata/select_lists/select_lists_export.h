#pragma once
// GLO_SELECT_API marks what libqev_select_lists.so shows the libraries whose lookups open its
// lists. The library is built with hidden visibility (-fvisibility=hidden
// -fvisibility-inlines-hidden): a class, function or variable without the mark stays inside it.
#define GLO_SELECT_API __attribute__((visibility("default")))
