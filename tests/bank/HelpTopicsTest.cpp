// The right-click help of the bank window and its sub-windows, walked on the real windows: every
// topic a control carries is one of the program's topics, which have their pages.
#include <QWidget>
#include <algorithm>
#include <set>

#include "SyxFormTestSupport.h"
#include "bank/AutoRiffForm.h"
#include "bank/CategoryForm.h"
#include "bank/GlobalsForm.h"
#include "bank/HarmonistForm.h"
#include "bank/PatchInfoForm.h"
#include "controls/SkinnedControl.h"
#include "files/HelpTopics.h"

namespace tnr::testing {
namespace {

// The topics that the controls of a window show on a right click.
std::set<int32_t> TopicsOf(const QWidget& window) {
  std::set<int32_t> topics;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (const QVariant t = w->property("tnrHelpTopic"); t.isValid()) topics.insert(t.toInt());
    if (const auto* skinned = qobject_cast<const SkinnedControl*>(w); skinned && skinned->HelpId() != 0)
      topics.insert(skinned->HelpId());
  }
  return topics;
}

bool Known(int32_t topic) {
  return std::find(std::begin(kHelpTopics), std::end(kHelpTopics), topic) != std::end(kHelpTopics);
}

TEST(HelpTopics, EveryControlsTopicIsOneOfTheProgramsTopics) {
  WithDetailsPanel<FormRig> rig;
  TestForm& bank = rig.UserForm(kGT10, {{0, 0}});
  ValueFormatter formatter{rig.data, rig.store};
  HoverCapture hover;
  ProgramFont font;
  StepWindowServices steps{rig.themes, font, hover, {}};
  CategoryFilter filter;
  CategoryFormServices categories{filter, rig.store, formatter, rig.themes, font, hover, {}, {}, {}};
  PatchInfoForm info(rig.themes, font, {}, {});
  GlobalsForm globals(rig.themes, font, formatter, {});
  HarmonistForm harmonist(steps);
  AutoRiffForm autoRiff(steps);
  CategoryForm categoryWindow(categories);

  const std::pair<const QWidget*, int> windows[] = {{&bank, 12},     {&info, 5},      {&globals, 6},
                                                   {&harmonist, 1}, {&autoRiff, 1}, {&categoryWindow, 1}};
  for (auto [window, least] : windows) {
    SCOPED_TRACE(window->metaObject()->className());
    const std::set<int32_t> topics = TopicsOf(*window);
    EXPECT_GE(static_cast<int>(topics.size()), least);
    for (int32_t topic : topics) EXPECT_TRUE(Known(topic)) << topic;
  }
  // And the table holds no topic twice.
  std::set<int> distinct(std::begin(kHelpTopics), std::end(kHelpTopics));
  EXPECT_EQ(distinct.size(), std::size(kHelpTopics));
  bank.close();
}

}  // namespace
}  // namespace tnr::testing
