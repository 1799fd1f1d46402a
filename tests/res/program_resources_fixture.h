#pragma once

// The toolkit fixture with the program's own resources registered and its
// English string tables in use, for tests that draw with the real theme.

#include <optional>
#include <string>

#include "app/zasoby.h"
#include "toolkit/base/resources.h"
#include "toolkit/base/translator.h"
#include "toolkit/fixture.h"

namespace velmora::test {

class ProgramResourcesFixture : public ToolkitFixture {
 protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    tk::ResourceRegistry::instance().clear();
    tk::registerResources(velmora::zasobyWbudowane());
    auto& translator = tk::Translator::instance();
    translator.setTableSource([](const std::string& name) -> std::optional<std::string> {
      const tk::EmbeddedResource* e = tk::ResourceRegistry::instance().findFile(name);
      if (!e) return std::nullopt;
      return std::string(e->data);
    });
    translator.setLanguage("");
    translator.setLanguage("en");
  }
  void TearDown() override {
    tk::Translator::instance().setTableSource({});
    tk::Translator::instance().setLanguage("");
    tk::ResourceRegistry::instance().clear();
    ToolkitFixture::TearDown();
  }
};

}  // namespace velmora::test
