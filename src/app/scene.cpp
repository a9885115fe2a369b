// The scene's components that need the finished texture sheets: made at the first step of the
// end of start-up, before the screens create their images.

#include <chrono>

#include "app/main.hpp"

namespace app {
namespace {

/// The texture of a registered picture; an empty texture when it is missing.
display::Texture textureOf(const atlas::GameTextureContainer* container) {
  return container != nullptr ? container->texture : display::Texture();
}

}  // namespace

void Main::finishTextures() {
  sheets.finishTextures(assets);
  startup.glyphs.makeImages();
  makeScreens();
}

void Main::makeScreens() {
  atlas::DisplayLayers& l = *layers;
  world_images.emplace(startup.world, startup.food);
  text.emplace(startup.glyphs);
  camera.emplace(render::Camera::Links{view, world, tables, state, prefs, layout, l});
  arrow.emplace(render::ArrowPointer::Links{pointer, world, l}, startup.menu.arrow_t);
  food_drawing.emplace(render::FoodDrawing::Links{*world_images, *l.moving_outline_food_batch,
                                                  *l.moving_food_batch, *l.prey_batch, view,
                                                  *camera, prefs, world});
  snake_drawing.emplace(render::SnakeDrawing::Links{
      *world_images, *l.snake_batch, *l.snake_add_batch, *l.accessories_batch, random});
  border.emplace(render::BorderRing::Links{*world_images, *l.border_batch, *l.border_layer, view,
                                           *camera, world, layout});
  border->makeTexture();
  border->on_render = [this](const display::Node& batch, const display::Texture& target) {
    renderer.drawToTexture(batch, target, true);
  };
  walk.emplace(tables);
  world_renderer.emplace(render::WorldRenderer::Links{*camera, *arrow, *food_drawing,
                                                      *snake_drawing, *border, *text, *walk, world,
                                                      view, state, prefs, frame_clock, l});

  screenshots.emplace(
      input::Screenshots::Links{renderer, *starfield, layout, host_.files, host_.trace});
  screenshots->arrow_batch = l.arrow_batch.get();
  screenshots->epoch_ms = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };

  const atlas::MenuTextures& mt = startup.menu;
  const atlas::ControlTextures& ct = startup.controls;
  final_scores.emplace(
      ui::FinalScores::Links{world, settings, frame_clock, layout, screen_layout, *text},
      textureOf(mt.scorebg_t), words.lang, words.ylc);
  const ui::MainMenuTextures menu_textures{
      textureOf(mt.lbg_t),
      textureOf(mt.buttons.playonline_t),
      textureOf(mt.buttons.playoffline_t),
      textureOf(ct.teams.ulmorabtn_t),
      textureOf(ct.teams.garvobtn_t),
      textureOf(mt.buttons.changeskin_t),
      textureOf(mt.buttons.chooseserver_t),
      textureOf(mt.settings.settings_t),
      textureOf(ct.connect_spinner_t),
      {textureOf(mt.settings.checkbox_t), textureOf(mt.settings.checkboxsh_t),
       textureOf(mt.settings.checkmark_t)}};
  menu.emplace(ui::MainMenu::Links{buttons, *l.login_layer, state, prefs, settings, frame_clock,
                                   layout, screen_layout, offline_game, *text},
               menu_textures, flags_, words.lang);
  lines.emplace(ui::MessageLines::Links{frame_clock, state, layout, screen_layout, *text});
  const atlas::ServerListTextures& st = startup.server_list;
  learn.emplace(ui::LearnButton::Links{buttons, *l.login_layer, state, frame_clock, layout,
                                       screen_layout, host_.system},
                ui::LearnButtonTextures{
                    textureOf(st.learn_button.lrnb_t), textureOf(st.learn_button.lrnb_l_t),
                    textureOf(st.learn_button.lrnb_d_t), textureOf(st.learn_button.lrnbsh_t),
                    textureOf(st.icons.icon_website_t), textureOf(st.icons.icon_pj_t)});
  extra.emplace(
      ui::ExtraButton::Links{buttons, *l.login_layer, state, frame_clock, layout, host_.system});
  wireScreens();
}

}  // namespace app
