#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/build.hpp"
#include "core/game_state.hpp"
#include "net/name_filter.hpp"
#include "net/server_list.hpp"
#include "net/service.hpp"
#include "platform/download.hpp"
#include "platform/timers.hpp"
#include "platform/trace.hpp"

namespace net {

/// What the initial data's option records and advert fields set.
struct Options {
  bool allow_twins = false;  ///< The twin connection may be opened.
  double afrq = 1;           ///< Advert frequency.
};

/// One mascot line of the main-menu data.
struct MascotLine {
  std::string s;        ///< Its text.
  std::uint32_t c = 0;  ///< Bubble colour 0xRRGGBB.
  bool def = false;     ///< The greeting line.
};

/// One learn-button record of the main-menu data, in file order.
struct LearnStep {
  int sub_type = 0;
  std::string value;  ///< For sub-type 3, a link that is not http or https reads as empty.
};

/// The accepted main-menu data.
struct MainMenuData {
  std::vector<MascotLine> pjbts;   ///< The mascot's lines.
  std::vector<std::string> mmsts;  ///< The scrolling menu texts.
  std::vector<LearnStep> learn;    ///< The learn-button records, to be replayed by the menu.
  bool allowed_to_rate = false;
};

/// Decodes the main-menu data for the system language `lang`; nothing when its checksum fails.
[[nodiscard]] std::optional<MainMenuData> readMainMenuData(std::string_view text,
                                                           const ServiceSettings& service,
                                                           std::string_view lang);

/// The learn button's values as its records leave them, and what each record asks of the button.
struct LearnButtonValues {
  enum class Action {
    kNone,
    kCreateOrClear,  ///< 01: createLearnBtn, or empty txh when the button exists.
    kWithdraw,       ///< 02: hide holder and shadow, disable.
    kFaceColour,     ///< 04: tint the face image with lrnb_c.
    kLightColour,    ///< 05: tint the light image with lrnb_lc.
    kDrawText,       ///< 0C: draw the value into txh with the values below.
    kClearText,      ///< 0D in the system language: empty txh.
  };
  /// Takes one record; the menu carries out the action when the button exists.
  Action apply(const LearnStep& step, std::string_view lang);

  bool lrnb_wfd = false;                ///< Withdrawn until the next game ends.
  std::uint32_t lrnb_c = 0;             ///< Face colour.
  std::uint32_t lrnb_lc = 0;            ///< Light colour.
  double lrnb_tx = 0, lrnb_ty = 0;      ///< Text position.
  std::uint32_t lrnb_tc = 0;            ///< Text colour.
  double lrnb_tsz = 0;                  ///< Text size.
  double lrnb_ta = 0, lrnb_tosa = 0;    ///< Text alpha and outline alpha.
  std::string lrnb_click_url;           ///< The link it opens.
  std::optional<std::string> language;  ///< The learn-button language, once given.
};

/// The entries of an advert list field, or nothing when its checksum fails.
[[nodiscard]] std::optional<std::vector<std::string>> readAdvertList(
    std::string_view field, const ServiceSettings& service);

/// Splits the initial data into its numbered fields (from 1); a bad length ends the reading.
void readFields(std::string_view text,
                const std::function<void(int number, std::string_view field)>& on_field);

/// The size a PNG file's header gives, or nothing when the bytes are no PNG.
struct PictureSize {
  std::uint32_t width = 0, height = 0;
};
[[nodiscard]] std::optional<PictureSize> pngSize(std::string_view bytes);

/// The extra button's picture, still encoded, with its link.
struct ExtraButtonPicture {
  std::string bytes;  ///< The PNG file.
  PictureSize size;
  std::string link;  ///< extrabtn_click_url when it arrived.
};

/// True for a link that may be opened: http or https.
[[nodiscard]] bool isWebLink(std::string_view link);

/// The four files of the web host: initial data, word filters, extra button, main-menu data.
class RemoteFiles {
 public:
  struct Links {
    platform::Downloader& downloader;
    platform::Timers& timers;
    platform::Trace& trace;
    const ServiceSettings& service;
    const core::BuildFlags& flags;
    core::GameState& state;
    ServerList& server_list;
    NameFilter& name_filter;
    Options& options;
  };
  explicit RemoteFiles(const Links& links) : links_(links) {}

  /// The constructor's three loads, and the initial data 666 ms later.
  void start();
  void loadWordFilters();
  void loadExtraButtons();
  void loadMM();
  void loadInitialData();
  /// gotInitialData: the text of the initial data.
  void gotInitialData(std::string_view text);
  /// gotExtraButtonData: the text of the extra-button data.
  void gotExtraButtonData(std::string_view text);
  /// loadedExtraButton: one picture's bytes.
  void loadedExtraButton(std::string bytes);
  /// gotMMData: the text of the main-menu data.
  void gotMMData(std::string_view text);
  /// The scene exists: hands up what waited for it, then everything at once.
  void sceneReady();

  std::string lang = "en";  ///< The system language, two lower-case letters.
  bool got_initial_data = false;
  std::string extrabtn_click_url;  ///< The extra button's link.

  std::function<void(const std::vector<std::string>&)> on_adverts =  ///< gamtd.
      [](const std::vector<std::string>&) {};
  std::function<void()> on_ads_disabled = [] {};        ///< disableAdsNow.
  std::function<void()> on_first_interstitial = [] {};  ///< loadFirstInterstitial.
  /// Accepted main-menu data (the mascot lines, texts and learn button), once the scene exists.
  std::function<void(const MainMenuData&)> on_main_menu_data = [](const MainMenuData&) {};
  /// A picture for the extra button, more than 16 and at most 2,048 pixels on each side, once
  /// the scene exists; the menu makes the button when there is none yet.
  std::function<void(const ExtraButtonPicture&)> on_extra_button = [](const ExtraButtonPicture&) {};

 private:
  void handleField(int number, std::string_view field);
  void optionRecord(std::string_view field);
  void advertFrequency(std::string_view field);
  void ipe(std::string_view what, const platform::DownloadError& error);
  [[nodiscard]] std::string url(std::string_view path) const;

  Links links_;
  bool scene_ready_ = false;
  std::optional<MainMenuData> held_menu_data_;
  std::vector<ExtraButtonPicture> held_pictures_;
};

}  // namespace net
