#include "kernel/files/wildcard.h"

#include "kernel/files/name_fold.h"

namespace ce {
namespace {

bool OnlyStars(std::u16string_view pattern) {
  return pattern.find_first_not_of(u'*') == std::u16string_view::npos;
}

}  // namespace

bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name) {
  // Greedy matching with one backtrack point: linear in practice, never exponential.
  std::size_t p = 0, n = 0;
  std::size_t star = std::u16string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == u'?' || FoldNameChar(pattern[p]) == FoldNameChar(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  const std::u16string_view rest = pattern.substr(p);
  if (OnlyStars(rest)) return true;
  // The name ended where the pattern still wants an extension of any length, or none.
  return rest.size() >= 2 && rest.front() == u'.' && OnlyStars(rest.substr(1));
}

}  // namespace ce
