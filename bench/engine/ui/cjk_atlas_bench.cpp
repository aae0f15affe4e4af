// The glyph atlas for a screen of Chinese, Japanese or Korean text: how long a fresh font
// library takes to draw a whole screen's glyphs at first use (goal: 20 ms), what a new radio line
// adds to its frame (the frame's goal: 25 ms), and how much memory the fonts hold once all three
// languages have been drawn at the interface's sizes (goal: 40 MB resident). Run from a release build:
//   build/release/bench/engine/ui/bench_engine_cjk_atlas
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/ui/font_library.h"
#include "engine/ui/text_layout.h"

using namespace eng;

namespace {

// About one busy screen each: a briefing, a radio line, buttons and captions (about 200
// distinct characters per language), laid out at three interface sizes.
const char* const kScreens[] = {
    "任务简报：敌方轰炸机编队正从东北方向接近港口，高度约三千米。起飞后向西飞行，穿过三个航点，在海岸线上空与僚机会合。"
    "注意防空炮火，保护运输船队安全抵达。完成任务可获得金币和资金奖励。机库、商店、升级、统计、设置、继续、返回、购买、"
    "发动机功率、机动性、耐久度、火力、燃料不足，请观看视频或等待燃料恢复。第三波敌机来袭！倒计时三秒。",
    "任務説明：敵の爆撃機編隊が北東から港へ接近中。高度は約三千メートル。離陸後は西へ向かい、三つのウェイポイントを通過して"
    "海岸上空で僚機と合流せよ。対空砲火に注意し、輸送船団を守り抜け。格納庫、ショップ、強化、統計、設定、続ける、戻る、購入、"
    "エンジン出力、機動性、耐久性、火力。燃料が足りません。動画を見るか、燃料の回復を待ってください。第三波、接近中！",
    "임무 브리핑: 적 폭격기 편대가 북동쪽에서 항구로 접근 중이다. 고도는 약 삼천 미터. 이륙 후 서쪽으로 비행하여 세 개의 "
    "웨이포인트를 통과하고 해안 상공에서 윙맨과 합류하라. 대공포화에 주의하고 수송선단을 끝까지 지켜라. 격납고, 상점, 강화, "
    "통계, 설정, 계속, 돌아가기, 구매, 엔진 출력, 기동성, 내구성, 화력. 연료가 부족합니다. 동영상을 보거나 기다려 주세요.",
};
constexpr float kSizes[] = {18, 22, 26};
const char* const kLanguages[] = {"zh", "ja", "ko"};

void lay_out_screen(FontLibrary& fonts, const char* text, int style = kFontRegular) {
  for (float size : kSizes) {
    TextSettings s;
    s.font_size = size;
    s.style = style;
    s.extents = {1100, 700};
    benchmark::DoNotOptimize(layout_text(text, s, fonts).glyphs.size());
  }
}

double resident_megabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Font memory first, in a process that has not opened a font yet: every screen in regular and
// bold, with the CJK face of each language in turn (a run uses one; this is the worst case).
void BM_FontMemoryForAllThreeLanguages(benchmark::State& state) {
  for (auto _ : state) {
    const double before = resident_megabytes();
    auto fonts = std::make_unique<FontLibrary>();
    for (int i = 0; i < 3; ++i) {
      fonts->set_language(kLanguages[i]);
      for (const char* screen : kScreens)
        for (int style : {kFontRegular, kFontBold}) lay_out_screen(*fonts, screen, style);
    }
    state.counters["resident_MB"] = resident_megabytes() - before;
    state.counters["glyphs"] = static_cast<double>(fonts->glyph_count());
    state.counters["pages"] = static_cast<double>(fonts->pages().size());
  }
}
BENCHMARK(BM_FontMemoryForAllThreeLanguages)->Iterations(1)->Unit(benchmark::kMillisecond);

// A new screen's glyphs in a library whose faces are open (the game's case: the menu drew Latin
// text first), one language per argument.
void BM_CjkScreenAtlasAtFirstUse(benchmark::State& state) {
  const int language = static_cast<int>(state.range(0));
  size_t glyphs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto fonts = std::make_unique<FontLibrary>();
    fonts->set_language(kLanguages[language]);
    fonts->glyph("", U'A', 18, kFontRegular);
    fonts->glyph("", U'中', 18, kFontRegular);  // the CJK face is open, as after any earlier CJK text
    const size_t before = fonts->glyph_count();
    state.ResumeTiming();
    lay_out_screen(*fonts, kScreens[language]);
    state.PauseTiming();
    glyphs = fonts->glyph_count() - before;
    fonts.reset();
    state.ResumeTiming();
  }
  state.SetLabel(kLanguages[language]);
  state.counters["new_glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_CjkScreenAtlasAtFirstUse)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The text work of the frame in which a new radio line appears: the screen above is drawn, and
// the line's characters are mostly new to the atlas.
void BM_NewCjkRadioLine(benchmark::State& state) {
  static const char* const kLines[] = {
      "僚机呼叫长机：雷达发现不明编队，距离十二公里，请求指示。收到，保持队形，准备迎击！",
      "こちら管制塔。滑走路二七、風は西から八ノット。離陸を許可する。幸運を祈る、パイロット。",
      "관제탑이다. 활주로 이칠, 서풍 팔 노트. 이륙을 허가한다. 행운을 빈다, 조종사.",
  };
  const int language = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto fonts = std::make_unique<FontLibrary>();
    fonts->set_language(kLanguages[language]);
    lay_out_screen(*fonts, kScreens[language]);
    TextSettings s;
    s.font_size = 21;
    s.min_font_size = 15;
    s.extents = {520, 90};  // the radio box's label
    state.ResumeTiming();
    benchmark::DoNotOptimize(layout_text(kLines[language], s, *fonts).glyphs.size());
    state.PauseTiming();
    fonts.reset();
    state.ResumeTiming();
  }
  state.SetLabel(kLanguages[language]);
}
BENCHMARK(BM_NewCjkRadioLine)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The same from nothing: fontconfig's matching and the faces' opening included.
void BM_CjkScreenAtlasFromAColdLibrary(benchmark::State& state) {
  const int language = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto fonts = std::make_unique<FontLibrary>();
    fonts->set_language(kLanguages[language]);
    lay_out_screen(*fonts, kScreens[language]);
    state.PauseTiming();
    fonts.reset();
    state.ResumeTiming();
  }
  state.SetLabel(kLanguages[language]);
}
BENCHMARK(BM_CjkScreenAtlasFromAColdLibrary)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
