#pragma once

#include "platform/scene/Component.h"

namespace ringland {

/// Calls back when a finger goes down on the collider beside it.
class SwitchBase : public Component {
 public:
  enum class EventType { onClick, onRelease };
  using onEvent = std::function<void()>;

  onEvent callback;
  EventType eventType = EventType::onClick;  ///< Only `onClick` switches ever fire.

  void describe(Fields& fields) override;
};

/// A button on a prop, which sets the callback.
class SwitchButton : public SwitchBase {
 public:
  void Init(onEvent cb) { callback = std::move(cb); }
};

}  // namespace ringland
