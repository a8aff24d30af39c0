/*
 * Stores one page host factory for the whole process and calls it on request, giving null while it
 * is empty.
 */
#include "program/kernel/page_host.h"

#include <utility>

namespace {

PageHostFactory& Factory() {
  static PageHostFactory factory;
  return factory;
}

}  // namespace

void SetPageHostFactory(PageHostFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<PageHost> MakePageHost() { return Factory() ? Factory()() : nullptr; }
