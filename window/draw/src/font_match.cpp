// Font lookup through fontconfig, with the style of the match checked.
#include "font_match.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string_view>

#include "quarnix/window/draw/fonts.hpp"

namespace quarnix {
namespace {

// Both lookups load fontconfig, ask it for the nearest face to a pattern and return that face's
// file path. Since fontconfig answers with a substitute when the wanted face is absent, a match
// alone proves little: the label lookup also checks the family and the style before it takes the
// path. The button lookup accepts whatever sans-serif face comes back. Either throws FontError
// when it ends up without a usable path.
constexpr std::string_view label_missing =
    "no bold italic \"Arial\" or metric-compatible font found; install the Debian package "
    "fonts-liberation2";

// Arial itself, and faces with its metrics (Helvetica's, which Arial shares), so that every
// caption keeps to one line inside its label.
constexpr std::array<std::string_view, 7> arial_metrics = {
    "Arial", "Liberation Sans", "Arimo", "Albany AMT", "Helvetica", "Nimbus Sans", "Nimbus Sans L"};

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// Ignores case but compares whole names: both ends are passed, so "ARIAL" equals "Arial" while
// "Arial Black" does not. The casts keep negative char values, as in UTF-8 names, out of
// std::tolower, where they are undefined.
bool same_word(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

void start_font_config() {
  if (FcInit() != FcTrue) {
    throw FontError("cannot read the font configuration; install the Debian package "
                    "fontconfig-config");
  }
}

Pattern best_match(const char* name) {
  Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name)));
  if (!pattern) {
    return nullptr;
  }
  // Both substitutions must come before the match: the first applies the configuration's rules,
  // such as family aliases, and the second fills in what the pattern still leaves unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(nullptr, pattern.get(), &result));
}

// The pattern owns the string it hands out, so the path is copied and outlives the match. Empty
// means no path.
std::string filename(const FcPattern* match) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return {};
  }
  return reinterpret_cast<const char*>(file);
}

bool arial_family(const FcPattern* match) {
  FcChar8* family = nullptr;
  // A face can list several family names; the loop tries each index until fontconfig has no more.
  for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
    const std::string_view name = reinterpret_cast<const char*>(family);
    if (std::any_of(arial_metrics.begin(), arial_metrics.end(),
                    [name](std::string_view wanted) { return same_word(name, wanted); })) {
      return true;
    }
  }
  return false;
}

// fontconfig marks a face it means to embolden or shear itself, and then reports the style
// asked for: such a face draws differently from the real one, so it does not count.
bool real_bold_italic(const FcPattern* match) {
  int weight = 0;
  int slant = 0;
  if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch ||
      FcPatternGetInteger(match, FC_SLANT, 0, &slant) != FcResultMatch) {
    return false;
  }
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden) {
    return false;
  }
  FcMatrix* matrix = nullptr;
  if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix != nullptr) {
    FcMatrix identity;
    FcMatrixInit(&identity);
    if (FcMatrixEqual(matrix, &identity) != FcTrue) {
      return false;
    }
  }
  // These are lower bounds: a black weight (210) passes the bold one (200), and an oblique slant
  // (110) passes the italic one (100).
  return weight >= FC_WEIGHT_BOLD && slant >= FC_SLANT_ITALIC;
}

} // namespace

std::string match_label_font() {
  start_font_config();
  const Pattern match = best_match("Arial:bold:italic");
  if (!match || !arial_family(match.get()) || !real_bold_italic(match.get())) {
    throw FontError(std::string(label_missing));
  }
  std::string file = filename(match.get());
  if (file.empty()) {
    throw FontError(std::string(label_missing));
  }
  return file;
}

std::string match_button_font() {
  start_font_config();
  const Pattern match = best_match("sans-serif");
  // A failed match and a match without a file both become an empty path, so one test covers them.
  std::string file = match ? filename(match.get()) : std::string();
  if (file.empty()) {
    throw FontError("no sans-serif interface font found; install the Debian package "
                    "fonts-dejavu-core");
  }
  return file;
}

std::string open_failure_advice(bool label) {
  return label ? "reinstall the Debian package fonts-liberation2" : "";
}

} // namespace quarnix
