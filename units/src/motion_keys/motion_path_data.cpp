#include <cmath>
#include <numbers>

#include "lt/units/motion_keys/motion_path.hpp"
#include "lt/units/path_data/svg_path_data.hpp"
#include "lt/units/text_helpers.hpp"
#include "path_data/path_data_cursor.hpp"

namespace lt::units {
namespace {

constexpr int kCurvePieces = 256;

struct PathState {
  std::vector<PathPoint> points;
  PathPoint current;
  PathPoint subpath_start;
  PathPoint last_control;
  bool drew_curve = false;
  char previous = 0;  // the previous command letter as written
};

void append_cubic(PathState& state, PathPoint p1, PathPoint p2, PathPoint p3) {
  if (state.points.empty()) state.points.push_back(state.current);
  const PathPoint p0 = state.current;
  for (int j = 1; j <= kCurvePieces; ++j) {
    const double t = static_cast<double>(j) / kCurvePieces;
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    state.points.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
  state.current = p3;
}

void append_quadratic(PathState& state, PathPoint q, PathPoint end) {
  const PathPoint p0 = state.current;
  const PathPoint c1{p0.x + 2.0 / 3.0 * (q.x - p0.x), p0.y + 2.0 / 3.0 * (q.y - p0.y)};
  const PathPoint c2{end.x + 2.0 / 3.0 * (q.x - end.x), end.y + 2.0 / 3.0 * (q.y - end.y)};
  append_cubic(state, c1, c2, end);
  state.last_control = q;
}

void append_arc(PathState& state, double rx, double ry, double rotation, bool large_arc, bool sweep, PathPoint end) {
  if (state.points.empty()) state.points.push_back(state.current);
  const PathPoint start = state.current;
  state.current = end;
  if (std::abs(end.x - start.x) < 1e-12 && std::abs(end.y - start.y) < 1e-12) return;
  if (std::abs(rx) < 1e-12 || std::abs(ry) < 1e-12) {
    state.points.push_back(end);
    return;
  }
  const ArcCentre arc = arc_centre({start.x, start.y}, rx, ry, rotation, large_arc, sweep, {end.x, end.y});
  for (int j = 1; j <= kCurvePieces; ++j) {
    const SvgPoint point = arc.at(arc.theta1 + static_cast<double>(j) / kCurvePieces * arc.delta);
    state.points.push_back({point.x, point.y});
  }
}

// How many numbers each command takes.
int operand_count(char upper) {
  switch (upper) {
    case 'M':
    case 'L':
    case 'T':
      return 2;
    case 'H':
    case 'V':
      return 1;
    case 'C':
      return 6;
    case 'S':
    case 'Q':
      return 4;
    case 'A':
      return 7;
    default:
      return 0;
  }
}

std::string single_quoted(std::string text) { return "'" + text + "'"; }

class MotionPathReader {
 public:
  explicit MotionPathReader(std::string_view d) : cursor_(d) {}

  DesignResult<MotionPath> read() {
    char command = 0;
    while (true) {
      cursor_.skip_separators();
      if (cursor_.at_end()) break;
      const char c = cursor_.peek();
      if (is_ascii_letter(c)) {
        cursor_.advance();
        command = c;
      } else if (command == 0) {
        return fail("path data must start with a command letter, not " + single_quoted(cursor_.upcoming(1)));
      } else if (command == 'Z' || command == 'z') {
        return fail("numbers after Z");
      } else if (command == 'M') {
        command = 'L';
      } else if (command == 'm') {
        command = 'l';
      }
      auto done = run_command(command);
      if (!done) return tl::unexpected(done.error());
    }
    if (state_.points.size() < 2) return fail("the path has fewer than two points");
    return build_motion_path(std::move(state_.points));
  }

 private:
  DesignResult<bool> run_command(char command) {
    const char upper = static_cast<char>(command & ~0x20);
    const bool relative = command != upper;
    if (upper == 'Z') {
      if (state_.points.empty()) return fail("Z before any point");
      state_.points.push_back(state_.subpath_start);
      state_.current = state_.subpath_start;
      finish(command, false);
      return true;
    }
    if (operand_count(upper) == 0) {
      return fail(single_quoted(std::string(1, upper)) + " is not a path command");
    }
    double n[7] = {};
    for (int i = 0; i < operand_count(upper); ++i) {
      const bool is_flag = upper == 'A' && (i == 3 || i == 4);
      if (is_flag) {
        const auto flag = cursor_.read_flag();
        if (!flag) return fail("an arc flag is 0 or 1");
        n[i] = *flag ? 1 : 0;
      } else {
        const auto number = cursor_.read_number();
        if (!number) return fail("expected a number at " + quoted_text(cursor_.upcoming(8)));
        n[i] = *number;
      }
    }
    const PathPoint origin = relative ? state_.current : PathPoint{0, 0};
    const auto at = [&](int i) { return PathPoint{origin.x + n[i], origin.y + n[i + 1]}; };
    bool curve = false;
    switch (upper) {
      case 'M':
        state_.current = state_.subpath_start = at(0);
        state_.points.push_back(state_.current);
        break;
      case 'L':
        state_.current = at(0);
        state_.points.push_back(state_.current);
        break;
      case 'H':
        state_.current.x = relative ? state_.current.x + n[0] : n[0];
        state_.points.push_back(state_.current);
        break;
      case 'V':
        state_.current.y = relative ? state_.current.y + n[0] : n[0];
        state_.points.push_back(state_.current);
        break;
      case 'C':
        append_cubic(state_, at(0), at(2), at(4));
        state_.last_control = at(2);
        curve = true;
        break;
      case 'S': {
        const PathPoint first = reflected_control("CS");
        const PathPoint second = at(0);
        append_cubic(state_, first, second, at(2));
        state_.last_control = second;
        curve = true;
        break;
      }
      case 'Q':
        append_quadratic(state_, at(0), at(2));
        curve = true;
        break;
      case 'T':
        append_quadratic(state_, reflected_control("QT"), at(0));
        curve = true;
        break;
      case 'A':
        append_arc(state_, n[0], n[1], n[2], n[3] != 0, n[4] != 0, at(5));
        break;
      default:
        break;
    }
    finish(command, curve);
    return true;
  }

  // The reflection of the last control point when the previous command drew a curve of the family.
  PathPoint reflected_control(std::string_view family) const {
    const char previous = static_cast<char>(state_.previous & ~0x20);
    if (state_.drew_curve && family.find(previous) != std::string_view::npos) {
      return {2 * state_.current.x - state_.last_control.x, 2 * state_.current.y - state_.last_control.y};
    }
    return state_.current;
  }

  void finish(char command, bool curve) {
    state_.previous = command;
    state_.drew_curve = curve;
  }

  static tl::unexpected<DesignRefusal> fail(const std::string& message) { return refused(refuse_path(message)); }

  PathDataCursor cursor_;
  PathState state_;
};

}  // namespace

DesignResult<MotionPath> parse_path_data(std::string_view d) { return MotionPathReader(d).read(); }

}  // namespace lt::units
