/*
 * Passes each line to the terminal, the file and the listeners from one shared instance, created
 * on first use. LogCapture is such a listener: it registers on construction, copies each line it
 * is given and unregisters on destruction.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

Log& Log::instance() {
  static Log log;
  return log;
}

bool Log::showsOnTerminal(Level level) const {
  switch (terminal_) {
    case Terminal::Muted: return false;
    case Terminal::Quiet: return level != Level::Info;
    case Terminal::Verbose: return true;
  }
  return true;
}

void Log::write(Level level, std::string_view line, bool forTerminal) {
  // A line kept from the terminal by its caller still shows in verbose mode.
  if (forTerminal ? showsOnTerminal(level) : terminal_ == Terminal::Verbose) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed per line, so the lines already written survive if the game crashes.
    std::fflush(file_);
  }
  // By index: a listener may add another while being called.
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(level, line);
}

bool Log::openFile(const std::string& path) {
  // Closing first releases the earlier handle; if the open then fails, file_ is null and logging
  // goes on without a file.
  closeFile();
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void Log::closeFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

int Log::addListener(Listener listener) {
  // Ids only count up, so an old id does not match a listener added later.
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Log::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
  // The listener holds this object's address, which is why a capture cannot be copied and must
  // unregister when destroyed.
  id_ = Log::instance().addListener(
      [this](Log::Level level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::instance().removeListener(id_); }

bool LogCapture::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::containsError(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == Log::Level::Error && l.text.find(text) != std::string::npos;
  });
}

}  // namespace engine
