#pragma once

#include <utility>
#include <vector>

namespace notify {

// The observers of one process for a notification centre, each with the
// token that removes it, in the order they were added.
template <typename Observer>
class ObserverList {
  public:
    using Token = int;

    Token add(Observer observer) {
        const Token token = nextToken_++;
        entries_.emplace_back(token, std::move(observer));
        return token;
    }

    void remove(Token token) {
        std::erase_if(entries_, [token](const auto& entry) { return entry.first == token; });
    }

    const std::vector<std::pair<Token, Observer>>& entries() const { return entries_; }

  private:
    std::vector<std::pair<Token, Observer>> entries_;
    Token nextToken_ = 1;
};

}  // namespace notify
