// The scene's components that need the finished texture sheets: made at the first step of the
// end of start-up, before the screens create their images.

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "app/main.hpp"

namespace app {
namespace {

/// The texture of a registered picture; an empty texture when it is missing.
display::Texture textureOf(const atlas::GameTextureContainer* container) {
  return container != nullptr ? container->texture : display::Texture();
}

}  // namespace

// The order matters. textureOf hands out the texture as it stands at the moment of the call, so
// the sheets are finished first; the glyph images are made next, because makeScreens builds `text`
// from the glyphs.
void Main::finishTextures() {
  sheets.finishTextures(assets);
  startup.glyphs.makeImages();
  makeScreens();
}

// Creates the drawing parts first, then the menu screens. The order of the emplace calls is a
// dependency order: a Links list that dereferences a member, such as *camera or *text, needs that
// member to exist already, and dereferencing an empty one is undefined. When adding a part, put it
// below everything its Links name. The layers and the starfield are not made here and must exist
// before the call.
void Main::makeScreens() {
  atlas::DisplayLayers& l = *layers;
  world_images.emplace(startup.world, startup.food);
  text.emplace(startup.glyphs);
  camera.emplace(render::Camera::Links{view, world, tables, state, prefs, layout, l});
  arrow.emplace(render::ArrowPointer::Links{pointer, world, l}, startup.menu.arrow_t);
  // Food, snakes and the border all draw from the same *world_images, which is why that is the
  // first thing made above.
  food_drawing.emplace(render::FoodDrawing::Links{*world_images, *l.moving_outline_food_batch,
                                                  *l.moving_food_batch, *l.prey_batch, view,
                                                  *camera, prefs, world});
  snake_drawing.emplace(render::SnakeDrawing::Links{
      *world_images, *l.snake_batch, *l.snake_add_batch, *l.accessories_batch, random});
  border.emplace(render::BorderRing::Links{*world_images, *l.border_batch, *l.border_layer, view,
                                           *camera, world, layout});
  // Stores only the address of the batch and draws nothing itself. The node still belongs to its
  // owner and must be alive when drawTargets uses the pointer.
  border->on_render = [this](const display::Node& batch, const display::Texture&) {
    border_pieces = &batch;  // Into border->border_rt, by drawTargets.
  };
  walk.emplace(tables);
  // Comes after camera, arrow, food, snakes, border, text and walk, since it is linked to each of
  // them.
  world_renderer.emplace(render::WorldRenderer::Links{*camera, *arrow, *food_drawing,
                                                      *snake_drawing, *border, *text, *walk, world,
                                                      view, state, prefs, frame_clock, l});

  backgrounds.emplace(render::Backgrounds::Links{sheets, assets, l, *camera, view, layout});
  // The one face drawn at run time: the minimap's caption changes with each server.
  const std::filesystem::path caption_path = assets.root() / "fonts" / "Nunito_700Bold.ttf";
  caption_font = paint::Font::load(caption_path.string());
  // The minimap below takes the address of the loaded font, so start-up stops here with the path
  // in the message instead of going on without one.
  if (!caption_font) throw std::runtime_error("cannot load the font " + caption_path.string());
  minimap_view.emplace(
      render::Minimap::Links{*backgrounds, prefs, world, frame_clock, &*caption_font});
  // Whenever the minimap reports a size, its two measures are copied to the screen layout before
  // the controls are repositioned, so the layout already holds the new values when it places them.
  minimap_view->on_sized = [this] {
    screen_layout.mmsz = minimap_view->mmsz;
    screen_layout.mtl_offset = minimap_view->mtl_offset;
    screen_layout.repositionControls();
  };

  screenshots.emplace(
      input::Screenshots::Links{renderer, *starfield, layout, host_.files, host_.trace});
  // A borrowed pointer: the layers keep ownership of the batch.
  screenshots->arrow_batch = l.arrow_batch.get();
  // Takes wall-clock time and not the frame clock, since the result counts milliseconds from the
  // system clock's epoch. The cast drops fractions: 1.5 s after the epoch gives 1500.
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
  // These textures are matched to fields by position and share one type, so the compiler would not
  // notice two swapped lines; keep the order of the struct. A picture that is missing arrives as
  // an empty texture, and the menu is still made.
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
  // The menu shares the login layer with the learn button, the extra button and the nickname box
  // made later.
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
  // Made before the mascot, which is linked to *bubbles.
  bubbles.emplace(ui::Bubbles::Links{
      host_.clock, frame_clock, state,
      ui::Bubbles::Layers{*l.bubble_shadow_layer, *l.bubble_glow_layer, *l.bubble_text_layer},
      mt.bubble, *text, random});
  mascot.emplace(ui::Mascot::Links{
      frame_clock, state, layout, touches.lsttm, masks_are_broken, &renderer,
      ui::Mascot::Textures{mt.mascot, mt.logo, mt.starburst_t}, *bubbles, random});
  trash.emplace(ui::Trash::Links{host_.clock, frame_clock, tables, layout});

  const atlas::ServerCodeTextures& sc = st.server_code;
  const atlas::PanelButtonTextures& pb = st.panel_buttons;
  // Made before the code pad, which is linked to *servers_screen. Both work on the same
  // server_choices.
  servers_screen.emplace(
      ui::ServerListScreen::Links{buttons, *l.servers_layer, *l.servers_back_layer,
                                  *l.servers_front_layer, state, frame_clock, layout, screen_layout,
                                  *text, server_choices},
      ui::ServerListScreenTextures{
          textureOf(mt.settings.svbg_t), textureOf(sc.svab_t), textureOf(sc.svabsh_t),
          textureOf(sc.svabh_t), textureOf(sc.pingbar_t), textureOf(pb.svesi_t),
          textureOf(pb.svesish_t), textureOf(pb.svcx_t), textureOf(pb.svcxsh_t)});
  // The first three textures go in by position, the rest by name below, because two of the fields
  // are arrays filled in a loop.
  ui::ServerCodePadTextures pad_textures{textureOf(mt.settings.svbg_t), textureOf(sc.svdb_t),
                                         textureOf(sc.svdbsh_t)};
  // The index is the digit itself: d = 7 takes the key label drawn for 7 and the picture
  // registered as "cd7_png". The bound comes from svdb_ts alone, so svd_ts and both source arrays
  // must be at least as long.
  for (std::size_t d = 0; d < pad_textures.svdb_ts.size(); ++d) {
    pad_textures.svdb_ts[d] = textureOf(sc.svdb_ts[d]);
    pad_textures.svd_ts[d] = textureOf(sc.svd_ts[d]);
  }
  pad_textures.svb_t = textureOf(sc.svb_t);
  pad_textures.svcc_t = textureOf(pb.svcc_t);
  pad_textures.svccsh_t = textureOf(pb.svccsh_t);
  code_pad.emplace(
      ui::ServerCodePad::Links{buttons, *l.servercode_layer, *l.servercode_back_layer,
                               *l.servercode_front_layer, *l.sid_batch, state, frame_clock, layout,
                               screen_layout, server_choices, *servers_screen},
      pad_textures);
  // The remaining screens are made before wireScreens, so the wiring finds every screen of these
  // two methods in place. The skin screens are not among them: makeSkinScreens creates and wires
  // those itself.
  makeSettingsAndNickname();
  wireScreens();
}

// The second half of makeScreens, which calls it after `text` exists. Within it the nickname box
// comes before the keyboard and the settings panel before the app lifecycle, as the later one is
// linked to the earlier.
void Main::makeSettingsAndNickname() {
  atlas::DisplayLayers& l = *layers;
  const atlas::MenuTextures& mt = startup.menu;
  const atlas::ControlTextures& ct = startup.controls;
  const atlas::ServerListTextures& st = startup.server_list;
  const atlas::PanelButtonTextures& pb = st.panel_buttons;
  const atlas::SettingsTextures& se = mt.settings;
  // Filled by field name because the pictures come from several groups: settings, panel buttons,
  // controls, icons, menu buttons and the world's accessories.
  ui::SettingsPanelTextures textures;
  textures.sbg_t = textureOf(se.sbg_t);
  textures.cmb_t = textureOf(se.cmb_t);
  textures.cmbsh_t = textureOf(se.cmbsh_t);
  textures.cmbh_t = textureOf(se.cmbh_t);
  textures.arrowmode_t = textureOf(se.arrowmode_t);
  textures.classicmode_t = textureOf(se.classicmode_t);
  textures.joystickmode_t = textureOf(se.joystickmode_t);
  textures.uis_t = textureOf(pb.uis_t);
  textures.uissh_t = textureOf(pb.uissh_t);
  textures.uisetting_h_t = textureOf(pb.uisetting_h_t);
  textures.boostsetting_t = textureOf(pb.boostsetting_t);
  textures.boostsettingboost_t = textureOf(pb.boostsettingboost_t);
  textures.boostsettingjoystick_t = textureOf(pb.boostsettingjoystick_t);
  // The same three pictures in the same order as the main menu's checkbox.
  textures.checkbox = {textureOf(se.checkbox_t), textureOf(se.checkboxsh_t),
                       textureOf(se.checkmark_t)};
  textures.phone_icon_t = textureOf(se.phone_icon_t);
  textures.orientation_t = textureOf(ct.orientation_t);
  textures.spinscreen_t = textureOf(ct.spinscreen_t);
  textures.icon_pj_t = textureOf(st.icons.icon_pj_t);
  textures.happylock_t = textureOf(st.icons.happylock_t);
  textures.audiospeaker_t = textureOf(ct.audiospeaker_t);
  textures.audiowaves_t = textureOf(ct.audiowaves_t);
  textures.music_t = textureOf(ct.music_t);
  // Borrowed from the world's accessories; the accessory picker shows this same picture.
  textures.a_none_t = textureOf(startup.world.accessories.a_none_t);
  textures.pvp_t = textureOf(mt.buttons.pvp_t);
  // The links are matched by position, so a new one must go where the struct declares it. The web
  // host comes from the service settings that were read at the start of the program.
  settings_panel.emplace(ui::SettingsPanel::Links{buttons,
                                                  *l.settings_layer,
                                                  *l.settings_bg_layer,
                                                  *l.settings_back_layer,
                                                  *l.settings_front_layer,
                                                  *l.settings_text_layer,
                                                  prefs,
                                                  settings,
                                                  state,
                                                  frame_clock,
                                                  host_.clock,
                                                  tables,
                                                  layout,
                                                  screen_layout,
                                                  controls,
                                                  world,
                                                  device_values,
                                                  *text,
                                                  host_.system,
                                                  host_.service.web_host},
                         textures, flags_, words.lang);
  // The box uses lbg_t, the same background picture as the main menu.
  nickname_box.emplace(ui::NicknameBox::Links{*l.login_layer, prefs, settings, state, frame_clock,
                                              host_.clock, tables, layout, screen_layout, *text},
                       ui::NicknameBoxTextures{textureOf(mt.lbg_t), textureOf(mt.keyboard.nickbg_t),
                                               textureOf(mt.keyboard.tbi_t)});
  const atlas::KeyboardTextures& kt = mt.keyboard;
  // Linked to *nickname_box, so the box has to be made first.
  keyboard.emplace(ui::Keyboard::Links{*l.keyboard_layer, layout, frame_clock, host_.clock, *text,
                                       *nickname_box},
                   ui::KeyboardTextures{
                       textureOf(kt.kbb_t), textureOf(kt.kbk_t), textureOf(kt.kbsqk_t),
                       textureOf(kt.kbsp_t), textureOf(kt.kb123_t), textureOf(kt.chdel_t),
                       textureOf(kt.chcaps1_t), textureOf(kt.chcaps2_t), textureOf(kt.chcaps3_t)});
  // Linked to *settings_panel, so it can only follow the panel.
  app_lifecycle.emplace(
      ui::AppLifecycle::Links{host_.stage, host_.device, host_.system, host_.clock, state, prefs,
                              touches, screen_layout, *settings_panel},
      flags_);
}

// Makes the skin screens from the inside out: the carousel, then the builder and the accessory
// picker that are linked to it, then the skin screen that is linked to all three. It uses *text,
// so makeScreens must have run before.
void Main::makeSkinScreens() {
  atlas::DisplayLayers& l = *layers;
  const atlas::MenuTextures& mt = startup.menu;
  const atlas::WorldTextures& wt = startup.world;
  const atlas::PanelButtonTextures& pb = startup.server_list.panel_buttons;
  skin_carousel.emplace(ui::SkinCarousel::Links{world, wardrobe, state, view, tables, frame_clock,
                                                host_.clock, layout, skin_state, buttons, touches});
  ui::SkinBuilderTextures builder_textures{textureOf(mt.buttons.buildskin_t),
                                           textureOf(mt.buttons.buildclassic_t),
                                           textureOf(startup.server_list.icons.eraser_t),
                                           textureOf(mt.colour_wheel.cw_t),
                                           textureOf(mt.colour_wheel.cwb_t),
                                           textureOf(mt.colour_wheel.cwbo_t),
                                           textureOf(mt.colour_wheel.cwp_t),
                                           textureOf(mt.colour_wheel.cwbp_t),
                                           textureOf(mt.colour_wheel.cwbpsh_t),
                                           textureOf(pb.svcxsh_t)};
  // Stops at the shorter of the two lists. With more slots than colours the remaining slots keep
  // their default texture; with more colours than slots the extra ones are not offered.
  for (std::size_t c = 0; c < builder_textures.colours.size() && c < wt.segments.kmc_ts.size();
       ++c) {
    // Each colour has a list of textures, and the first one stands for it in the builder. An empty
    // list is skipped, since reading element 0 of it would be undefined.
    if (!wt.segments.kmc_ts[c].empty())
      builder_textures.colours[c] = textureOf(wt.segments.kmc_ts[c][0]);
  }
  // One index fills both the style and its shine. The bounds look at styles and nsk_ts only, so
  // shines and nsk_shine_ts must not be shorter than those.
  for (std::size_t n = 0; n < builder_textures.styles.size() && n < wt.styles.nsk_ts.size(); ++n) {
    builder_textures.styles[n] = textureOf(wt.styles.nsk_ts[n]);
    builder_textures.shines[n] = textureOf(wt.styles.nsk_shine_ts[n]);
  }
  const atlas::BuilderColour& colour = mt.builder_colour;
  // The last two arguments give the builder its starting mode and its starting colour, the latter
  // built from the three channels in the order red, green, blue.
  skin_builder.emplace(
      ui::SkinBuilder::Links{buttons, *l.skin_front_layer, state, settings, frame_clock,
                             host_.clock, layout, screen_layout, skin_state, *skin_carousel,
                             wardrobe, world, *text, host_.trace, random},
      builder_textures, start_up.build_skin_mode,
      skins::Rgb{colour.bsk_rr, colour.bsk_gg, colour.bsk_bb});
  ui::AccessoryPickerTextures picker_textures;
  picker_textures.selectcosmetic_t = textureOf(mt.buttons.selectcosmetic_t);
  // Bounded by the picker's own array, so accessory_os must hold at least as many entries. The
  // index is kept, so slot a of the picker is accessory a of the world.
  for (std::size_t a = 0; a < picker_textures.accessories.size(); ++a) {
    picker_textures.accessories[a] = textureOf(wt.accessories.accessory_os[a].t);
  }
  picker_textures.a_none_t = textureOf(wt.accessories.a_none_t);
  accessory_picker.emplace(
      ui::AccessoryPicker::Links{buttons, *l.skin_front_layer, state, settings, frame_clock,
                                 host_.clock, layout, screen_layout, skin_state, *skin_carousel},
      picker_textures);
  // Comes last, because it holds links to the carousel, the builder and the picker made above.
  skin_screen.emplace(
      ui::SkinScreen::Links{buttons, *l.skin_layer, *l.skin_back_layer, *l.skin_front_layer, state,
                            world, lifecycle, settings, frame_clock, host_.clock, layout,
                            screen_layout, skin_state, *skin_carousel, *skin_builder,
                            *accessory_picker},
      ui::SkinScreenTextures{textureOf(mt.buttons.changebg_t), textureOf(pb.svo_t),
                             textureOf(pb.svosh_t)});
  // Wiring waits until all four parts exist.
  wireSkinScreens();
}

// What no menu shows, made in the second frame so that the first comes sooner: the border ring's
// texture and the world background.
void Main::makeHiddenScene() {
  // The border is created in makeScreens, so this method cannot run before it.
  border->makeTexture();
  setStoredBackground(stored_bgn);
}

}  // namespace app
