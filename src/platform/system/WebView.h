#pragma once

#include "platform/scene/Component.h"

namespace ringland {

/// A web page over the game: full screen, zoomable, with nothing cached or kept. A helper program shows it, so the game
/// never loads a browser. The page sends messages with `webkit.messageHandlers.ringland.postMessage("path?query")`.
/// It stays on the site of the address it is loaded from: nothing of another site is opened, in it or in a window of
/// its own, and messages are heard only while a page of that site is shown.
class WebView final : public Component {
 public:
  struct Insets {
    int top = 0, left = 0, bottom = 0, right = 0;
  };

  /// The helper program; beside the game's unless it is set.
  static inline std::string helper;

  Insets insets;
  /// Called once. A helper that is missing or dies counts as a failure.
  std::function<void(bool success, const std::string& error)> onLoadComplete;
  /// With a message's path. When the user closes the page, or the helper dies later on, it is "close".
  std::function<void(const std::string& path)> onMessage;

  ~WebView() override;
  void update() override;

  /// Loads out of sight.
  void load(const std::string& address);
  void show() const;
  bool loaded() const { return loaded_; }

 private:
  void receive(const std::string& line);

  int process_ = 0;
  int socket_ = -1;
  bool listening_ = false;
  bool loaded_ = false;
  std::string received_;
};

}  // namespace ringland
