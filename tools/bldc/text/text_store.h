// Keeps many short texts in large blocks: each costs no allocation of its
// own, and a view of a kept text stays valid for the store's life.
#pragma once

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TextStore {
 public:
  // TEXT as kept: a copy, unless it lies in a text taken over whole.
  std::string_view Keep(std::string_view text) {
    if (InWhole(text)) return text;
    if (text.size() > room_) {
      const std::size_t size = std::max(kBlockSize, text.size());
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
      next_ = blocks_.back().get();
      room_ = size;
    }
    if (!text.empty()) std::memcpy(next_, text.data(), text.size());
    const std::string_view kept(next_, text.size());
    next_ += text.size();
    room_ -= text.size();
    copied_ += text.size();
    return kept;
  }

  // Bytes of the texts kept as copies.
  std::size_t CopiedBytes() const { return copied_; }

  // TEXT itself, a file's content say, taken over without a copy.
  std::string_view KeepWhole(std::string&& text) { return whole_.emplace_back(std::move(text)); }

 private:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  bool InWhole(std::string_view text) const {
    return std::any_of(whole_.begin(), whole_.end(), [&](const std::string& whole) {
      return std::less_equal<>()(whole.data(), text.data()) &&
             std::less_equal<>()(text.data() + text.size(), whole.data() + whole.size());
    });
  }

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t room_ = 0;
  std::size_t copied_ = 0;
  std::deque<std::string> whole_;  // a deque never moves what it holds
};
