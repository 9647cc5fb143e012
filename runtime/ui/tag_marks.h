#pragma once
// How a tagged list tells a front end which rows are tagged: the list control's property that
// names its mark column (1-based; 0 none), and the mark a tagged row holds there; and whether
// choosing a row already tags or untags it (Windows-style selecting), so that a click on another
// row's box is that choice alone.
// Thread-safety: constants.

namespace rt::ui {

inline constexpr const char* kTagMarkColumnProperty = "TagMarkColumn";
inline constexpr const char* kTagMark = "*";
inline constexpr const char* kTagOnChoiceProperty = "TagOnChoice";

}  // namespace rt::ui
