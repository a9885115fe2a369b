/*
 * Reads and writes custom skins as a stream of records, each an opcode followed by operand bytes.
 * Reader walks the stream once and expands counted records into one entry per segment, carrying
 * type, style, colour and shine from record to record. writeCustomSkin does the reverse: it splits
 * the segments into runs of one kind and leaves out values the reader still holds.
 * convertOldCustomSkin wraps the body of the older layout in stripe records so that the same
 * reader can take it.
 */
#include "skins/custom_skin.hpp"

#include <algorithm>

#include "skins/styles.hpp"

namespace skins {
namespace {

// Opcodes 2 to 7 are tested as one range and index the table in styleOperands, so they must stay
// contiguous and in step with it.
enum Opcode : int {
  kStripe = 1,
  kCountStyleColour = 2,
  kCountColour = 3,
  kCountStyle = 4,
  kStyleColour = 5,
  kColour = 6,
  kStyle = 7,
  kType = 8,
  kShine = 9,
  kShineColour = 10,
  kFirstReserved = 11,
  kLastReserved = 13,
  kFirstFixedSkip = 20,
  kLastFixedSkip = 199,
};

constexpr int kOpaqueEyesType = 3;
constexpr int kOpsPerSkipBand = 30;  // Fixed-skip ops come in bands that skip 1, 2, ... bytes.
constexpr int kMaxStripeBytes = 250;
constexpr std::size_t kOldHeaderBytes = 8;
constexpr std::uint8_t kPlaceholderStripe[] = {kStripe, 2, 250, kPlaceholderColour};

// The operand bytes of a style record.
int styleOperands(int op) {
  static constexpr int kOperands[] = {0, 0, 5, 4, 2, 4, 3, 1};
  return kOperands[op];
}

class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, const std::bitset<256>& allowed,
         gaim::Deadpool<gaim::SkinSegmentData>& pool)
      : bytes_(bytes), allowed_(allowed), pool_(pool) {}

  CustomSkin read() {
    while (at_ < bytes_.size()) {
      const int op = bytes_[at_++];
      // An opcode in the last place ends the reading. Past this check a record has at least one
      // byte after its opcode, which is why stripe and the length-prefixed skip can call take()
      // unchecked. A fault also ends the loop, but entries already read are kept.
      if (at_ == bytes_.size()) break;
      if (!record(op)) break;
    }
    result_.type = type_ == 0 ? 1 : type_;
    return std::move(result_);
  }

 private:
  [[nodiscard]] std::size_t left() const { return bytes_.size() - at_; }
  int take() { return bytes_[at_++]; }

  // One record; false on a fault.
  bool record(int op) {
    if (op == kStripe) return stripe();
    if (op >= kCountStyleColour && op <= kStyle) return styleRecord(op);
    if (op == kType) return typeRecord();
    if (op == kShine) {
      if (left() < 1) return false;
      shine_ = take() / 255.0;
      return true;
    }
    if (op == kShineColour) {
      if (left() < 4) return false;
      shine_ = take() / 255.0;
      shine_colour_.r = take();
      shine_colour_.g = take();
      shine_colour_.b = take();
      return true;
    }
    // Records without a meaning here are stepped over, so reading goes on after them. Opcode 60
    // falls in band (60 - 20) / 30 = 1 and skips 2 bytes; opcodes outside both ranges carry their
    // length in the next byte.
    std::size_t skip = 0;
    if (op >= kFirstReserved && op <= kLastReserved) {
      skip = 3;
    } else if (op >= kFirstFixedSkip && op <= kLastFixedSkip) {
      // The band's number: the division truncates on purpose.
      const int band = (op - kFirstFixedSkip) / kOpsPerSkipBand;
      skip = static_cast<std::size_t>(band) + 1;
    } else {
      skip = static_cast<std::size_t>(take());
    }
    if (left() < skip) return false;
    at_ += skip;
    return true;
  }

  bool stripe() {
    const std::size_t length = take();
    if (left() < length || length % 2 != 0) return false;
    if (type_ == 0) type_ = 1;
    for (std::size_t pair = 0; pair < length / 2; ++pair) {
      const int count = take();
      const int colour = take();
      // Both bytes of a pair are consumed before it is refused, so the next pair still lines up.
      // Outside type 1 only the placeholder colour can get through. An accepted pair 3, 7 adds
      // three entries with v = 7.
      if ((type_ != 1 && colour != kPlaceholderColour) || !allowed_.test(colour)) continue;
      if (!result_.lead) result_.lead = LeadColour{true, colour, {}};
      for (int i = 0; i < count; ++i) {
        auto& entry = newEntry();
        entry.t = 1;
        entry.v = colour;
      }
    }
    return true;
  }

  bool styleRecord(int op) {
    if (left() < static_cast<std::size_t>(styleOperands(op))) return false;
    int count = 1;
    if (op == kCountStyleColour || op == kCountColour || op == kCountStyle) count = take();
    if (op == kCountStyleColour || op == kCountStyle || op == kStyleColour || op == kStyle) {
      style_ = take();
    }
    if (op == kCountStyleColour || op == kCountColour || op == kStyleColour || op == kColour) {
      colour_.r = take();
      colour_.g = take();
      colour_.b = take();
    }
    if (type_ == 0) type_ = 1;
    // The replacement overwrites style_, so later records that carry only a colour go on using it.
    if (style_ >= kStyleCount || !styleAllowed(type_, style_)) {
      style_ = firstAllowedStyle(type_);
      shine_unsettled_ = true;
    }
    const SkinStyle& style = kStyles[style_];
    // Shine is settled at the first style record and then reused, so a shine record has to come
    // before that to affect it. Replacing a refused style settles it again, with the new style's
    // limits or default.
    if (shine_unsettled_) {
      shine_in_force_ =
          shine_ ? std::clamp(*shine_, style.min_shine, style.max_shine) : style.default_shine;
      shine_tint_ = middleRaise(shine_colour_);
      shine_unsettled_ = false;
    }
    // colour_ keeps the value as read and the floor goes into a copy, so a later record that
    // carries only a style starts from the unraised colour with its own min2c.
    const Rgb colour = styleColourFloor(colour_, style.min2c);
    if (!result_.lead) result_.lead = LeadColour{false, 0, colour};
    const Rgb glow = glowTint(colour);
    for (int i = 0; i < count; ++i) {
      auto& entry = newEntry();
      entry.t = 2;
      entry.v = style_;
      entry.rr = colour.r;
      entry.gg = colour.g;
      entry.bb = colour.b;
      entry.c = colour.packed();
      entry.bc = glow.packed();
      entry.lm = style.lm;
      entry.shine_a = shine_in_force_;
      if (shine_in_force_ > 0) {
        entry.shine_rr = shine_tint_.r;
        entry.shine_gg = shine_tint_.g;
        entry.shine_bb = shine_tint_.b;
        entry.shine_c = shine_tint_.packed();
      }
      entry.csh = style.own_shadow;
    }
    return true;
  }

  bool typeRecord() {
    if (type_ == 0) {
      type_ = take();
      if (type_ < 1 || type_ > kMaxSkinType) type_ = 1;
    }
    if (type_ == kOpaqueEyesType) result_.opaque_eyes = true;
    return true;
  }

  gaim::SkinSegmentData& newEntry() {
    // A pooled entry may have been used before, so it is reset to defaults; otherwise fields that
    // a stripe does not set, such as the shine, could carry over.
    auto entry = pool_.get();
    if (!entry) entry = std::make_shared<gaim::SkinSegmentData>();
    *entry = gaim::SkinSegmentData{};
    result_.entries.push_back(std::move(entry));
    return *result_.entries.back();
  }

  std::span<const std::uint8_t> bytes_;
  const std::bitset<256>& allowed_;
  gaim::Deadpool<gaim::SkinSegmentData>& pool_;
  std::size_t at_ = 0;
  CustomSkin result_;
  int type_ = 0;  // 0: none read yet.
  int style_ = 0;
  Rgb colour_{255, 255, 255};
  std::optional<double> shine_;
  Rgb shine_colour_{255, 255, 255};
  bool shine_unsettled_ = true;
  double shine_in_force_ = 0;
  Rgb shine_tint_{255, 255, 255};
};

void writeStripeRun(std::span<const BuildSegment> run, std::vector<std::uint8_t>& out) {
  std::vector<std::uint8_t> pairs;
  for (std::size_t i = 0; i < run.size();) {
    std::size_t end = i;
    while (end < run.size() && run[end].colour == run[i].colour) ++end;
    pairs.push_back(static_cast<std::uint8_t>(end - i));
    pairs.push_back(static_cast<std::uint8_t>(run[i].colour));
    i = end;
  }
  // The limit is even, so the cut never splits a pair: 125 pairs fit and the rest are dropped.
  if (pairs.size() > kMaxStripeBytes) pairs.resize(kMaxStripeBytes);
  out.push_back(kStripe);
  out.push_back(static_cast<std::uint8_t>(pairs.size()));
  out.insert(out.end(), pairs.begin(), pairs.end());
}

void writeStyleRun(std::span<const BuildSegment> run, std::vector<std::uint8_t>& out) {
  // Null at the start of a run, so the first group is written with both style and colour. Later
  // groups leave out what they share with the one before: after five segments of style 3, a single
  // one of style 4 in the same colour takes just the bytes 7, 4.
  const BuildSegment* before = nullptr;
  for (std::size_t i = 0; i < run.size();) {
    std::size_t end = i;
    while (end < run.size() && run[end].style == run[i].style && run[end].rgb == run[i].rgb) ++end;
    const BuildSegment& group = run[i];
    const auto count = static_cast<std::uint8_t>(end - i);
    const bool one = count == 1;
    const auto style = static_cast<std::uint8_t>(group.style);
    const std::uint8_t r = group.rgb.r, g = group.rgb.g, b = group.rgb.b;
    if (before != nullptr && before->rgb == group.rgb) {
      if (one) {
        out.insert(out.end(), {kStyle, style});
      } else {
        out.insert(out.end(), {kCountStyle, count, style});
      }
    } else if (before != nullptr && before->style == group.style) {
      if (one) {
        out.insert(out.end(), {kColour, r, g, b});
      } else {
        out.insert(out.end(), {kCountColour, count, r, g, b});
      }
    } else if (one) {
      out.insert(out.end(), {kStyleColour, style, r, g, b});
    } else {
      out.insert(out.end(), {kCountStyleColour, count, style, r, g, b});
    }
    before = &group;
    i = end;
  }
}

}  // namespace

CustomSkin readCustomSkin(std::span<const std::uint8_t> bytes, const std::bitset<256>& allowed,
                          gaim::Deadpool<gaim::SkinSegmentData>& pool) {
  return Reader(bytes, allowed, pool).read();
}

std::vector<std::uint8_t> writeCustomSkin(std::span<const BuildSegment> segments, int type,
                                          bool preview) {
  std::vector<std::uint8_t> out;
  if (!segments.empty()) {
    // The type has to come before the first stripe or style record, because the reader settles on
    // type 1 there if it has read none. That is also why type 1 can be left out.
    if (type >= 2) out.insert(out.end(), {kType, static_cast<std::uint8_t>(type)});
    for (std::size_t i = 0; i < segments.size();) {
      std::size_t end = i;
      while (end < segments.size() && segments[end].kind == segments[i].kind) ++end;
      const auto run = segments.subspan(i, end - i);
      if (segments[i].kind == 1) {
        writeStripeRun(run, out);
      } else {
        writeStyleRun(run, out);
      }
      i = end;
    }
  }
  if (preview) out.insert(out.end(), std::begin(kPlaceholderStripe), std::end(kPlaceholderStripe));
  return out;
}

std::vector<std::uint8_t> convertOldCustomSkin(std::span<const std::uint8_t> old) {
  std::vector<std::uint8_t> out;
  if (old.size() <= kOldHeaderBytes) return out;
  const auto body = old.subspan(kOldHeaderBytes);
  // A body of 600 bytes becomes stripes of 250, 250 and 100. Pieces start at even offsets, so no
  // pair is split between two records; a body of odd length ends in an odd stripe, which the
  // reader refuses.
  for (std::size_t at = 0; at < body.size(); at += kMaxStripeBytes) {
    const std::size_t piece = std::min<std::size_t>(kMaxStripeBytes, body.size() - at);
    out.push_back(kStripe);
    out.push_back(static_cast<std::uint8_t>(piece));
    out.insert(out.end(), body.begin() + static_cast<std::ptrdiff_t>(at),
               body.begin() + static_cast<std::ptrdiff_t>(at + piece));
  }
  return out;
}

}  // namespace skins
