#pragma once
// Owners of cairo's drawing objects: a context or a surface is destroyed by its owner, once, on
// every way out of the code that made it. cairo hands back an object even when making it failed
// (one in an error state, see cairo_status), so an owner holds whatever cairo returned.
// Thread-safety: as the object owned.

#include <cairo.h>

#include <memory>

namespace rt::report {

struct CairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

using CairoContext = std::unique_ptr<cairo_t, CairoDestroy>;
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoDestroy>;

}  // namespace rt::report
