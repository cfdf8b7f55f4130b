#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/games/GamesService.h"

namespace engine {

class Button;
class GameObject;
class Text;

// One of the games service's own screens (the achievements, or a leaderboard), shown as a
// panel of the shared pop-up layer until its close button (or Escape) closes it. Opening a
// screen closes any other screen of the service that is still open.
class GamesScreen : public Component {
 public:
  static inline Ref<GamesScreen> Current;

  static GamesScreen& openAchievements(World& world, const std::vector<GamesService::Achievement>& achievements);
  // The best entries, and the player's own standing (shown even when below them).
  static GamesScreen& openLeaderboard(World& world, const std::string& title,
                                      const std::vector<GamesService::Entry>& top,
                                      const std::optional<GamesService::Entry>& own);

  const std::string& kind() const { return kind_; }
  // The rows as shown, one text per row: "title | Unlocked 25 Dec 2026", "2 | Mira Okafor | 2410".
  const std::vector<std::string>& rows() const { return rows_; }

  void Closescreen();

  const Operations& operations() const override;
  std::string_view typeName() const override { return "GamesScreen"; }

  // Building blocks shared with the sign-in dialog: a dimmed backdrop with a centred panel
  // under the pop-up layer, and the pieces placed on it.
  struct Kit {
    static constexpr Vec4 kPanel{0.96f, 0.97f, 0.99f, 1.0f};
    static constexpr Vec4 kInk{0.13f, 0.15f, 0.20f, 1.0f};
    static constexpr Vec4 kMuted{0.45f, 0.48f, 0.55f, 1.0f};
    static constexpr Vec4 kBrand{0.10f, 0.53f, 0.33f, 1.0f};
    static constexpr Vec4 kMark{1.0f, 0.93f, 0.72f, 1.0f};
    static GameObject& backdrop(World& world, const std::string& name);
    static GameObject& panel(World& world, GameObject& backdrop, Vec2 size);
    static GameObject& box(World& world, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 offset,
                           Vec2 size, std::optional<Vec4> colour = std::nullopt);
    static Text& text(World& world, GameObject& parent, const std::string& name, const std::string& content,
                      Vec2 anchor, Vec2 offset, Vec2 size, float fontSize, bool bold, const Vec4& colour,
                      int align = 0);  // -1 left, 0 centre, 1 right
    static Button& button(World& world, GameObject& parent, const std::string& name, const std::string& label,
                          Vec2 anchor, Vec2 offset, Vec2 size, const Vec4& colour, Component& target,
                          const std::string& operation);
  };

 private:
  void addRow(std::string row);
  static GamesScreen& frame(World& world, const std::string& kind, const std::string& title,
                            const std::string& subtitle, GameObject*& list);

  std::string kind_;
  std::vector<std::string> rows_;
};

}  // namespace engine
