// A picture of every shared effect page on the real editor window, with the program's data files,
// value texts and font, over a patch of the unit from the field, each page reached by its block
// and type selector as the user reaches it; and no caption of a page cut or written over another.
#include "PageNavigation.h"
#include "PagePictures.h"

namespace tnr::testing {
namespace {

bool Shared(const PageRoute& r) { return !IsModelOnlyGroup(r.group) && !IsAssignGroup(r.group); }

TEST(SharedPagesPicture, EveryCodeOnTheRealWindow) {
  PagePictureRig rig;
  EditForm& e = rig.editor;
  UseProgramValueTexts(e, rig.formatter);
  std::map<int32_t, std::vector<QImage>> sheets;
  std::vector<std::string> crowded;
  int pictures = 0;
  // The walk's type choices are edits: opening the next model's patch drops them.
  rig.messages.answer = MessageAnswer::kNo;
  for (int32_t model : kAllModels) {
    ASSERT_NO_FATAL_FAILURE(ShowFieldPatch(rig, model));
    for (const PageRoute& r : ProgramPageRoutes()) {
      if (r.model != model || !Shared(r)) continue;
      EditorState& s = e.State();
      const std::string reached = ReachPage(e, r);
      if (!reached.empty()) {
        ADD_FAILURE() << r.code << ": " << reached;
        continue;
      }
      for (const PageBuildStep& step : s.page.LastBuild()) EXPECT_FALSE(step.skipped) << r.code << " " << step.why;
      for (std::string& c : CrowdedCaptions(e, r.code)) crowded.push_back(std::move(c));
      QImage shot = e.grab().toImage();
      QDir().mkpath(QString(TNR_PICTURE_DIR) + "/shared-pages");
      EXPECT_TRUE(shot.save(QString(TNR_PICTURE_DIR) + QString("/shared-pages/%1.png").arg(r.code)));
      sheets[r.group].push_back(shot);
      ++pictures;
    }
  }
  for (const auto& [group, shots] : sheets)
    SavePictureSheet(shots, QString("shared-pages/group-%1.png").arg(group, 2, 10, QChar('0')));
  for (const std::string& c : crowded) ADD_FAILURE() << c;
  std::printf("%d pictures of shared pages, captions in %s %.1f pt\n", pictures,
              e.Label1[0]->font().family().toStdString().c_str(), e.Label1[0]->font().pointSizeF());
}

}  // namespace
}  // namespace tnr::testing
