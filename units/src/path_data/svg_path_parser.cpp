#include <fmt/format.h>

#include <cmath>
#include <string_view>

#include "lt/units/path_data/svg_path_data.hpp"
#include "path_data/path_data_cursor.hpp"

namespace lt::units {
namespace {

constexpr double kTwoThirds = 2.0 / 3.0;
constexpr std::string_view kCommands = "MLHVCSQTAZ";

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

class SvgPathParser {
 public:
  explicit SvgPathParser(std::string_view text) : cursor_(text) {}

  DesignResult<std::vector<SvgContour>> run() {
    while (true) {
      cursor_.skip_separators();
      if (cursor_.at_end()) break;
      const char c = cursor_.peek();
      if (is_ascii_letter(c)) {
        cursor_.advance();
        if (!last_command_ && upper(c) != 'M') return refused(bad_path_refusal("path data must start with M"));
        if (kCommands.find(upper(c)) == std::string_view::npos) {
          return refused(bad_path_refusal(fmt::format("unknown command '{}'", upper(c))));
        }
        if (auto refusal = perform(c)) return refused(std::move(*refusal));
      } else if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
        if (!last_command_) return refused(bad_path_refusal("path data must start with a command (M)"));
        if (upper(*last_command_) == 'Z') {
          return refused(bad_path_refusal(fmt::format("numbers after Z at character {}", cursor_.position() + 1)));
        }
        if (auto refusal = perform(*last_command_)) return refused(std::move(*refusal));
      } else {
        break;  // anything else ends the data
      }
    }
    if (contours_.empty()) return refused(bad_path_refusal("the path data is empty"));
    return std::move(contours_);
  }

 private:
  // Reads `count` numbers into `out`, or the refusal at the first that fails.
  std::optional<DesignRefusal> numbers(double* out, int count) {
    for (int i = 0; i < count; ++i) {
      const PathNumber number = cursor_.read_path_number();
      if (number.status == PathNumber::Status::missing) {
        return bad_path_refusal(
            fmt::format("expected a number at character {} of the path data", number.start + 1));
      }
      if (number.status == PathNumber::Status::not_finite) {
        return bad_path_refusal(fmt::format("not a number at character {}", number.start + 1));
      }
      out[i] = number.value;
    }
    return std::nullopt;
  }

  std::optional<DesignRefusal> flag(bool& out) {
    cursor_.skip_separators();
    if (cursor_.at_end() || (cursor_.peek() != '0' && cursor_.peek() != '1')) {
      return bad_path_refusal(fmt::format("an arc flag must be 0 or 1 (character {})", cursor_.position() + 1));
    }
    out = cursor_.peek() == '1';
    cursor_.advance();
    return std::nullopt;
  }

  void start_contour(SvgPoint p) {
    contours_.push_back({{SvgNode{p.x, p.y, 0, 0, 0, 0}}, false});
    current_ = p;
    subpath_start_ = p;
    contour_open_ = true;
  }

  void need_contour() {
    if (!contour_open_) start_contour(subpath_start_);
  }

  void append(SvgPoint p, SvgPoint in_handle = {}) {
    contours_.back().nodes.push_back(SvgNode{p.x, p.y, in_handle.x, in_handle.y, 0, 0});
    current_ = p;
  }

  void set_out_handle(SvgPoint control) {
    SvgNode& last = contours_.back().nodes.back();
    last.out_x = control.x - current_.x;
    last.out_y = control.y - current_.y;
  }

  void cubic(SvgPoint c1, SvgPoint c2, SvgPoint p) {
    need_contour();
    set_out_handle(c1);
    append(p, {c2.x - p.x, c2.y - p.y});
    last_cubic_control_ = c2;
    previous_cubic_ = true;
  }

  void quadratic(SvgPoint q, SvgPoint p) {
    need_contour();
    const SvgPoint from = current_;
    SvgNode& last = contours_.back().nodes.back();
    last.out_x = (q.x - from.x) * kTwoThirds;
    last.out_y = (q.y - from.y) * kTwoThirds;
    append(p, {(q.x - p.x) * kTwoThirds, (q.y - p.y) * kTwoThirds});
    last_quadratic_control_ = q;
    previous_quadratic_ = true;
  }

  void close() {
    if (!contours_.empty()) {
      SvgContour& contour = contours_.back();
      contour.closed = true;
      auto& nodes = contour.nodes;
      if (nodes.size() >= 2 && std::fabs(nodes.front().x - nodes.back().x) < 1e-9 &&
          std::fabs(nodes.front().y - nodes.back().y) < 1e-9) {
        nodes.front().in_x = nodes.back().in_x;
        nodes.front().in_y = nodes.back().in_y;
        nodes.pop_back();
      }
    }
    current_ = subpath_start_;
    contour_open_ = false;
  }

  std::optional<DesignRefusal> perform(char command) {
    const bool relative = command >= 'a' && command <= 'z';
    const SvgPoint base = relative ? current_ : SvgPoint{};
    const auto point = [&](double x, double y) { return SvgPoint{base.x + x, base.y + y}; };
    const bool was_cubic = previous_cubic_;
    const bool was_quadratic = previous_quadratic_;
    previous_cubic_ = false;
    previous_quadratic_ = false;
    last_command_ = command;
    double v[7] = {};
    switch (upper(command)) {
      case 'M':
        if (auto refusal = numbers(v, 2)) return refusal;
        start_contour(point(v[0], v[1]));
        last_command_ = relative ? 'l' : 'L';
        break;
      case 'L':
        if (auto refusal = numbers(v, 2)) return refusal;
        need_contour();
        append(point(v[0], v[1]));
        break;
      case 'H':
        if (auto refusal = numbers(v, 1)) return refusal;
        need_contour();
        append({base.x + v[0], current_.y});
        break;
      case 'V':
        if (auto refusal = numbers(v, 1)) return refusal;
        need_contour();
        append({current_.x, base.y + v[0]});
        break;
      case 'C':
        if (auto refusal = numbers(v, 6)) return refusal;
        cubic(point(v[0], v[1]), point(v[2], v[3]), point(v[4], v[5]));
        break;
      case 'S': {
        if (auto refusal = numbers(v, 4)) return refusal;
        const SvgPoint c1 = was_cubic ? SvgPoint{2 * current_.x - last_cubic_control_.x,
                                                 2 * current_.y - last_cubic_control_.y}
                                      : current_;
        cubic(c1, point(v[0], v[1]), point(v[2], v[3]));
        break;
      }
      case 'Q':
        if (auto refusal = numbers(v, 4)) return refusal;
        quadratic(point(v[0], v[1]), point(v[2], v[3]));
        break;
      case 'T': {
        if (auto refusal = numbers(v, 2)) return refusal;
        const SvgPoint q = was_quadratic ? SvgPoint{2 * current_.x - last_quadratic_control_.x,
                                                    2 * current_.y - last_quadratic_control_.y}
                                         : current_;
        quadratic(q, point(v[0], v[1]));
        break;
      }
      case 'A': {
        if (auto refusal = numbers(v, 3)) return refusal;
        bool large_arc = false;
        bool sweep = false;
        if (auto refusal = flag(large_arc)) return refusal;
        if (auto refusal = flag(sweep)) return refusal;
        if (auto refusal = numbers(v + 3, 2)) return refusal;
        arc(v[0], v[1], v[2], large_arc, sweep, point(v[3], v[4]));
        break;
      }
      default:
        close();
        break;
    }
    return std::nullopt;
  }

  void arc(double rx, double ry, double rotation, bool large_arc, bool sweep, SvgPoint to) {
    need_contour();
    for (const CubicPiece& piece : arc_to_cubics(current_, rx, ry, rotation, large_arc, sweep, to)) {
      set_out_handle(piece[0]);
      append(piece[2], {piece[1].x - piece[2].x, piece[1].y - piece[2].y});
    }
    const bool moved = std::fabs(current_.x - to.x) >= 1e-12 || std::fabs(current_.y - to.y) >= 1e-12;
    if (moved && (rx == 0 || ry == 0)) append(to);
  }

  PathDataCursor cursor_;
  std::vector<SvgContour> contours_;
  SvgPoint current_;
  SvgPoint subpath_start_;
  bool contour_open_ = false;
  std::optional<char> last_command_;
  SvgPoint last_cubic_control_;
  bool previous_cubic_ = false;
  SvgPoint last_quadratic_control_;
  bool previous_quadratic_ = false;
};

}  // namespace

DesignRefusal bad_path_refusal(std::string why) {
  Json valid = Json::object();
  valid["commands"] = "M m L l H h V v C c S s Q q T t A a Z z";
  valid["unit"] = "px, y down";
  return {refusal_codes::bad_path, std::move(why), std::move(valid), "M 0 0 L 100 0 C 120 0 140 20 140 40 Z"};
}

DesignResult<std::vector<SvgContour>> parse_svg_path_data(std::string_view text) { return SvgPathParser(text).run(); }

}  // namespace lt::units
