#include "lt/app/records/dev_fixture.hpp"

#include <fmt/format.h>

#include "lt/app/records/record_reading.hpp"

namespace lt::app::records {
namespace {

const std::array<Field<Owner>, 3> kOwnerFields{
    field<&Owner::clipIndex, &read_usize>("clipIndex"),
    field<&Owner::key, &read_string>("key"),
    field<&Owner::arity, &read_usize>("arity"),
};

const std::array<Field<DrawItem>, 3> kDrawItemFields{
    field<&DrawItem::clipIndex, &read_usize>("clipIndex"),
    field<&DrawItem::parentIndex, &read_optional<&read_usize>>("parentIndex", Absent::default_if_named),
    field<&DrawItem::local, &read_usize>("local"),
};

const std::array<Field<ValueAt>, 2> kValueAtFields{
    field<&ValueAt::local, &read_list<&read_f64>>("local"),
    field<&ValueAt::v, &read_f64>("v"),
};

const std::array<Field<FrameOracle>, 3> kFrameOracleFields{
    field<&FrameOracle::frame, &read_f64>("frame"),
    field<&FrameOracle::draw, &read_list<&read_draw_item>>("draw"),
    field<&FrameOracle::values, &read_list<&read_optional<&read_value_at>>>("values"),
};

const std::array<Field<Fixture>, 8> kFixtureFields{
    field<&Fixture::n, &read_usize>("n"),
    field<&Fixture::clipIds, &read_list<&read_string>>("clipIds"),
    field<&Fixture::table, &read_list<&read_f64>>("table"),
    field<&Fixture::curves, &read_list<&read_f64>>("curves"),
    field<&Fixture::keys, &read_list<&read_f64>>("keys"),
    field<&Fixture::owners, &read_list<&read_owner>>("owners"),
    field<&Fixture::framesCount, &read_usize>("framesCount"),
    field<&Fixture::frames, &read_list<&read_frame_oracle>>("frames"),
};

}  // namespace

Result<Owner> read_owner(const Json& value) { return read_record(value, "Owner", kOwnerFields); }
Result<DrawItem> read_draw_item(const Json& value) { return read_record(value, "DrawItem", kDrawItemFields); }
Result<ValueAt> read_value_at(const Json& value) { return read_record(value, "ValueAt", kValueAtFields); }
Result<FrameOracle> read_frame_oracle(const Json& value) {
  return read_record(value, "FrameOracle", kFrameOracleFields);
}
Result<Fixture> read_fixture(const Json& value) { return read_record(value, "Fixture", kFixtureFields); }

std::optional<std::string> fixture_inconsistency(const Fixture& fixture) {
  if (fixture.clipIds.size() != fixture.n) {
    return fmt::format("the fixture names {} clip ids for n = {}", fixture.clipIds.size(), fixture.n);
  }
  if (fixture.frames.size() != fixture.framesCount) {
    return fmt::format("the fixture holds {} frames for framesCount = {}", fixture.frames.size(),
                       fixture.framesCount);
  }
  for (const Owner& owner : fixture.owners) {
    if (owner.clipIndex >= fixture.n) return fmt::format("owner of {} names clip {} of {}", owner.key, owner.clipIndex, fixture.n);
  }
  for (const FrameOracle& frame : fixture.frames) {
    for (const DrawItem& item : frame.draw) {
      const bool parent_ok = !item.parentIndex || *item.parentIndex < fixture.n;
      if (item.clipIndex >= fixture.n || !parent_ok) {
        return fmt::format("the draw list of frame {} names a clip past the {} clips", frame.frame, fixture.n);
      }
    }
  }
  return std::nullopt;
}

}  // namespace lt::app::records
