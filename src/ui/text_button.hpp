#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/image.hpp"
#include "display/mesh_batch.hpp"
#include "display/node.hpp"
#include "paint/bitmap.hpp"
#include "render/bitmap_text.hpp"
#include "ui/button.hpp"

namespace ui {

/// How makeTextBtn draws its pill; sizes in logical units.
struct TextButtonStyle {
  std::uint32_t text_colour = 0xFFFFFF;
  double text_size = 21;
  std::uint32_t top_colour = 0x76DCA1;     ///< The gradient at the pill's top edge.
  std::uint32_t bottom_colour = 0x387155;  ///< ... and 40 px below its bottom edge.
  double height = 52;
  double text_margin = 35;  ///< Added to the label's width.
  double text_offset = 0;   ///< Moves the label down.
};

/// What a pill button keeps beside its record, released when the button is killed.
struct TextButtonParts {
  paint::Bitmap bm;  ///< The pill, drawn at twice the shown size.
  display::Texture txr;
  std::shared_ptr<display::Image> up1;          ///< The pill's image, at 0.5.
  std::shared_ptr<display::MeshBatch> text_qb;  ///< The label.
  std::function<void()> killed2 = [] {};        ///< Runs first when the button is killed.
};

/// makeTextBtn: a pill with a text label, drawn into `button` (ii, holder, colorable, layer),
/// its holder added to `layer`, completed by makeBtn.
std::shared_ptr<TextButtonParts> makeTextBtn(Buttons& buttons, render::BitmapText& text,
                                             const std::shared_ptr<Button>& button,
                                             const std::shared_ptr<display::Container>& layer,
                                             const std::string& label,
                                             const TextButtonStyle& style = {});

/// The pill of a text button: (2 w + 40) x (2 h + 40) px with its drop shadow.
[[nodiscard]] paint::Bitmap drawPill(double width, const TextButtonStyle& style);

}  // namespace ui
