#include "lt/app/probes/tape_executor.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "lt/app/render/affine.hpp"

namespace lt::app::probes {
namespace {

using render::RenderTarget;

struct TapeSlot {
  std::optional<RenderTarget> primary;
  std::optional<RenderTarget> spare;
  bool painted = false;
};

class Executor {
 public:
  Executor(render::Renderer& renderer, std::vector<DemoItem>& items, std::span<const uint32_t> mask_pairs, int32_t peak)
      : r_(renderer), items_(items), mask_pairs_(mask_pairs), slots_(static_cast<size_t>(std::max(peak, 1)) + 2) {}

  ~Executor() {
    for (TapeSlot& slot : slots_) release(slot);
  }

  Result<TapeRun> run(std::span<const uint32_t> tape) {
    const int64_t count = static_cast<int64_t>(tape.size() / 6);
    int64_t index = 0;
    TapeRun result;
    while (index >= 0 && index < count && result.executed < kTapeInstructionLimit) {
      const uint32_t* word = &tape[static_cast<size_t>(index) * 6];
      ++index;
      ++result.executed;
      const uint32_t op = word[0];
      const std::array<int32_t, 5> w{static_cast<int32_t>(word[1]), static_cast<int32_t>(word[2]), static_cast<int32_t>(word[3]),
                                     static_cast<int32_t>(word[4]), static_cast<int32_t>(word[5])};
      Result<void> step = {};
      switch (op) {
        case 0:
          index = count;
          break;
        case 1:
          step = allocate(w[0], w[2] != 0);
          break;
        case 2:
          step = free_slot(w[0]);
          break;
        case 3:
          step = draw(w[0], w[1]);
          break;
        case 4:
          if (painted_last_) {
            index += w[0];
          } else {
            painted_last_ = false;
          }
          break;
        case 5:
          index += w[0];
          break;
        case 6:
          step = composite(w[0], w[1], w[2] == 1, w[3]);
          break;
        case 7:
          step = place(w[0], w[1], w[2]);
          break;
        case 8:
          step = blend(w[0], w[1], w[2], w[3]);
          break;
        case 9:
          step = graph(w[0], w[1], w[2]);
          break;
        case 10:
          step = mask(w[0], w[1], w[3], w[4]);
          break;
        case 11:
          step = push(w[0], w[1] != 0);
          break;
        case 12:
          if (!stack_.empty()) {
            current_ = stack_.back();
            stack_.pop_back();
          }
          break;
        case 14:
          step = present(w[0]);
          break;
        case 15:
          result.drew += static_cast<uint32_t>(w[0]);
          break;
        case 16:
          result.skipped += static_cast<uint32_t>(w[0]);
          break;
        case 17:
          step = move(w[0], w[1]);
          break;
        default:
          if (std::find(result.unsupported.begin(), result.unsupported.end(), op) == result.unsupported.end()) {
            result.unsupported.push_back(op);
          }
          break;
      }
      if (!step) return failure(step.error());
    }
    if (!presented_) return failure("the tape never presented a slot");
    result.presented = std::move(*presented_);
    presented_.reset();
    return result;
  }

  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

 private:
  Result<TapeSlot*> slot(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= slots_.size()) {
      return failure(fmt::format("slot index {} out of range (slot table of {})", index, slots_.size()));
    }
    return &slots_[static_cast<size_t>(index)];
  }
  Result<DemoItem*> item(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) {
      return failure(fmt::format("item index {} out of range ({} items)", index, items_.size()));
    }
    return &items_[static_cast<size_t>(index)];
  }
  void give_back(std::optional<RenderTarget>& target) {
    if (target) render::recycle_target(r_, std::move(*target));
    target.reset();
  }
  void release(TapeSlot& s) {
    give_back(s.primary);
    give_back(s.spare);
    s.painted = false;
  }
  RenderTarget fresh() { return render::take_pooled_target(r_, kTapeWidth, kTapeHeight); }

  Result<void> allocate(int32_t index, bool clear) {
    auto s = slot(index);
    if (!s) return failure(s.error());
    RenderTarget target = fresh();
    if (clear) render::clear_target(r_, target);
    release(**s);
    (*s)->primary = std::move(target);
    (*s)->painted = true;
    return {};
  }

  Result<void> free_slot(int32_t index) {
    auto s = slot(index);
    if (!s) return failure(s.error());
    release(**s);
    return {};
  }

  Result<void> draw(int32_t slot_index, int32_t item_index) {
    auto s = slot(slot_index);
    if (!s) return failure(s.error());
    auto it = item(item_index);
    if (!it) return failure(it.error());
    if (!(*s)->primary) return failure("draw into an empty slot");
    DemoItem& d = **it;
    const render::Affine transform = render::compose_affine(current_, d.transform());
    if (!d.gradient_stops) {
      render::Rgba colour = d.colour;
      colour[3] *= d.opacity;
      render::draw_shapes(r_, *(*s)->primary, d.vertices, d.indices, colour, transform);
    } else {
      if (!d.ramp) return failure("a gradient item with no ramp built");
      std::array<float, 4> box{0, 0, 1, 1};
      bool any_x = false;
      bool any_y = false;
      for (size_t i = 0; i + 1 < d.vertices.size(); i += 2) {
        const float x = d.vertices[i];
        const float y = d.vertices[i + 1];
        if (!std::isnan(x)) {
          box[0] = any_x ? std::min(box[0], x) : x;
          box[2] = any_x ? std::max(box[2], x) : x;
          any_x = true;
        }
        if (!std::isnan(y)) {
          box[1] = any_y ? std::min(box[1], y) : y;
          box[3] = any_y ? std::max(box[3], y) : y;
          any_y = true;
        }
      }
      render::draw_gradient_shapes(r_, *(*s)->primary, d.vertices, d.indices, transform, box, d.gradient_geometry, d.radial,
                                   d.opacity, d.ramp->view);
    }
    (*s)->painted = !d.indices.empty();
    painted_last_ = (*s)->painted;
    return {};
  }

  Result<void> quad_from(int32_t destination, int32_t source, float opacity, const render::Affine& transform,
                         const char* from_empty, const char* into_empty) {
    auto src = slot(source);
    if (!src) return failure(src.error());
    auto dst = slot(destination);
    if (!dst) return failure(dst.error());
    if (!(*src)->primary) return failure(from_empty);
    RenderTarget picture = std::move(*(*src)->primary);
    (*src)->primary.reset();
    if (!(*dst)->primary) {
      (*src)->primary = std::move(picture);
      return failure(into_empty);
    }
    render::draw_quad(r_, *(*dst)->primary, picture, opacity, transform, std::nullopt, 0.0f);
    (*src)->primary = std::move(picture);
    return {};
  }

  Result<void> composite(int32_t destination, int32_t source, bool use_opacity, int32_t item_index) {
    float opacity = 1.0f;
    if (use_opacity) {
      auto it = item(item_index);
      if (!it) return failure(it.error());
      opacity = (*it)->opacity;
    }
    return quad_from(destination, source, opacity, render::kIdentityAffine, "composite from an empty slot", "composite into an empty slot");
  }

  Result<void> place(int32_t destination, int32_t source, int32_t item_index) {
    auto it = item(item_index);
    if (!it) return failure(it.error());
    // The quad pass places the unit square scaled to the target; the item's own transform is in pixels.
    const render::Affine m = (*it)->transform();
    return quad_from(destination, source, 1.0f, m, "place from an empty slot", "place into an empty slot");
  }

  Result<void> blend(int32_t destination, int32_t backdrop_index, int32_t source_index, int32_t item_index) {
    auto it = item(item_index);
    if (!it) return failure(it.error());
    auto back = slot(backdrop_index);
    if (!back) return failure(back.error());
    auto src = slot(source_index);
    if (!src) return failure(src.error());
    auto dst = slot(destination);
    if (!dst) return failure(dst.error());
    if (!(*back)->primary) return failure("blend without a backdrop");
    RenderTarget backdrop = std::move(*(*back)->primary);
    (*back)->primary.reset();
    if (!(*src)->primary) {
      (*back)->primary = std::move(backdrop);
      return failure("blend without a source");
    }
    RenderTarget source = std::move(*(*src)->primary);
    (*src)->primary.reset();
    if (!(*dst)->primary) {
      (*back)->primary = std::move(backdrop);
      (*src)->primary = std::move(source);
      return failure("blend into an empty slot");
    }
    render::blend_into_target(r_, *(*dst)->primary, backdrop, source, (*it)->blend_mode);
    (*back)->primary = std::move(backdrop);
    (*src)->primary = std::move(source);
    return {};
  }

  // Keeps the untouched source in the slot's spare (or gives it back) and puts the result in destination.
  void finish_chain(TapeSlot& source_slot, RenderTarget source, TapeSlot& destination_slot, RenderTarget output) {
    if (!source_slot.spare) {
      source_slot.spare = std::move(source);
    } else {
      render::recycle_target(r_, std::move(source));
    }
    give_back(destination_slot.primary);
    destination_slot.primary = std::move(output);
    destination_slot.painted = source_slot.painted;
  }

  Result<void> graph(int32_t destination, int32_t source_index, int32_t item_index) {
    auto src = slot(source_index);
    if (!src) return failure(src.error());
    auto dst = slot(destination);
    if (!dst) return failure(dst.error());
    auto it = item(item_index);
    if (!it) return failure(it.error());
    if (!(*src)->primary) return failure("graph on an empty slot");
    if ((*it)->effects.empty()) return {};
    RenderTarget source = std::move(*(*src)->primary);
    (*src)->primary.reset();
    // The latest output of the chain (none before the first step); a vector keeps GCC's flow analysis quiet.
    std::vector<RenderTarget> latest;
    for (const EffectStep& step : (*it)->effects) {
      RenderTarget output = fresh();
      render::effect_pass(r_, output, latest.empty() ? source : latest.back(), {step[0], step[1], step[2], step[3]},
                          {step[4], step[5], step[6], step[7]}, {step[8], step[9]});
      step_forward(latest, std::move(output));
    }
    finish_chain(**src, std::move(source), **dst, std::move(latest.back()));
    return {};
  }

  void step_forward(std::vector<RenderTarget>& latest, RenderTarget output) {
    if (!latest.empty()) render::recycle_target(r_, std::move(latest.back()));
    latest.clear();
    latest.push_back(std::move(output));
  }

  Result<void> mask(int32_t destination, int32_t source_index, int32_t first_pair, int32_t pair_count) {
    std::vector<std::pair<int32_t, bool>> kept;
    for (int32_t k = 0; k < pair_count; ++k) {
      const int64_t at = 2 * (int64_t{first_pair} + k);
      if (at < 0 || static_cast<uint64_t>(at + 1) >= mask_pairs_.size()) break;
      const auto s = static_cast<int32_t>(mask_pairs_[static_cast<size_t>(at)]);
      const bool inverted = mask_pairs_[static_cast<size_t>(at + 1)] != 0;
      auto mask_slot = slot(s);
      if (!mask_slot) return failure(mask_slot.error());
      if ((*mask_slot)->primary && (*mask_slot)->painted) kept.emplace_back(s, inverted);
    }
    if (kept.empty()) return {};
    auto src = slot(source_index);
    if (!src) return failure(src.error());
    auto dst = slot(destination);
    if (!dst) return failure(dst.error());
    if (!(*src)->primary) return failure("mask on an empty slot");
    RenderTarget source = std::move(*(*src)->primary);
    (*src)->primary.reset();
    std::vector<RenderTarget> latest;
    for (const auto& [s, inverted] : kept) {
      TapeSlot& mask_slot = slots_[static_cast<size_t>(s)];
      if (!mask_slot.primary) {
        (*src)->primary = std::move(source);
        for (RenderTarget& t : latest) render::recycle_target(r_, std::move(t));
        return failure("a dropped mask");
      }
      RenderTarget output = fresh();
      render::blend_into_target(r_, output, *mask_slot.primary, latest.empty() ? source : latest.back(), inverted ? 17 : 16);
      step_forward(latest, std::move(output));
    }
    finish_chain(**src, std::move(source), **dst, std::move(latest.back()));
    return {};
  }

  Result<void> push(int32_t item_index, bool keep) {
    stack_.push_back(current_);
    if (!keep) {
      auto it = item(item_index);
      if (!it) return failure(it.error());
      current_ = render::compose_affine(current_, (*it)->transform());
    }
    return {};
  }

  Result<void> present(int32_t index) {
    auto s = slot(index);
    if (!s) return failure(s.error());
    give_back(presented_);
    presented_ = std::move((*s)->primary);
    (*s)->primary.reset();
    return {};
  }

  Result<void> move(int32_t destination, int32_t source_index) {
    auto dst = slot(destination);
    if (!dst) return failure(dst.error());
    auto src = slot(source_index);
    if (!src) return failure(src.error());
    if (*dst == *src) return {};
    release(**dst);
    (*dst)->primary = std::move((*src)->primary);
    (*dst)->spare = std::move((*src)->spare);
    (*dst)->painted = (*src)->painted;
    (*src)->primary.reset();
    (*src)->spare.reset();
    (*src)->painted = false;
    return {};
  }

  render::Renderer& r_;
  std::vector<DemoItem>& items_;
  std::span<const uint32_t> mask_pairs_;
  std::vector<TapeSlot> slots_;
  render::Affine current_ = render::kIdentityAffine;
  std::vector<render::Affine> stack_;
  bool painted_last_ = false;
  std::optional<RenderTarget> presented_;
};

}  // namespace

Result<TapeRun> run_tape(render::Renderer& renderer, std::vector<DemoItem>& items, std::span<const uint32_t> tape,
                         std::span<const uint32_t> mask_pairs, int32_t peak) {
  Executor executor(renderer, items, mask_pairs, peak);
  return executor.run(tape);
}

}  // namespace lt::app::probes
