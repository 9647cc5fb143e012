#pragma once
// GLO_DEMO_API marks what libqev_demo.so shows the host, its tests and the benchmarks. The library
// is built with hidden visibility (-fvisibility=hidden -fvisibility-inlines-hidden): a class,
// function or variable without the mark stays inside it.
#define GLO_DEMO_API __attribute__((visibility("default")))
