#pragma once

namespace display {

/// How a node's premultiplied colour meets what is already drawn.
enum class BlendMode {
  kAuto,    ///< The parent's mode; normal at the root.
  kNormal,  ///< Over: source + destination × (1 − source alpha).
  kAdd,     ///< Light added: source + destination.
  kScreen,  ///< Lightens: source + destination × (1 − source colour).
  kErase,   ///< Cuts out: destination × (1 − source alpha).
};

}  // namespace display
