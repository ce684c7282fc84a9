#include "export/style_sheet.h"

namespace vx::tool::exporting {

std::string style_sheet(bool book) {
    std::string css = R"(pre.lines {
  font-family: "DejaVu Sans Mono", "Liberation Mono", monospace;
  font-size: clamp(0.5rem, 2.1vw, 1rem);
  line-height: 1.3;
  white-space: pre;
  overflow-x: auto;
}
.page {
  display: inline-block;
  margin: 0 0.4em 0 0;
  padding: 0 0.3em;
  border-top: 1px solid #767676;
  font-family: sans-serif;
  font-size: 0.75rem;
  color: #595959;
}
pre.lines .page { display: block; width: max-content; }
p.rule { margin: -0.8em 0 0.8em; overflow: hidden; white-space: nowrap; color: #595959; }
ul.items, .text ul { list-style: none; padding-left: 1.2em; }
.text li { text-indent: -1.2em; margin: 0.3em 0; }
.bullet { display: inline-block; width: 1.2em; text-indent: 0; }
img { max-width: 100%; height: auto; image-rendering: pixelated; }
figure { margin: 1rem 0; }
.menu-page .header { font-size: 1.1rem; border-bottom: 2px solid #1d1d1f; }
.columns h3, .columns h4 { margin: 1rem 0 0.3rem; font-size: 1rem; letter-spacing: 0.05em; border-bottom: 1px solid #767676; }
.columns ul { list-style: none; margin: 0; padding: 0; }
.columns li { margin: 0.15rem 0; }
)";
    if (book) return css;
    return R"(body {
  margin: 0 auto;
  max-width: 46rem;
  padding: 0 1rem 2rem;
  font-family: Georgia, "DejaVu Serif", serif;
  font-size: 1.05rem;
  line-height: 1.55;
  color: #1d1d1f;
  background: #fdfcf7;
}
body.wide { max-width: 72rem; }
a { color: #6a3d00; }
header nav, footer nav { font-family: sans-serif; font-size: 0.9rem; display: flex; flex-wrap: wrap; gap: 0.3rem 1.2rem; padding: 0.6rem 0; }
footer nav { border-top: 1px solid #767676; margin-top: 2rem; }
.columns { display: grid; grid-template-columns: 1fr 1fr; gap: 0 2.5rem; }
@media (max-width: 40rem) {
  .columns { grid-template-columns: 1fr; }
}
.gallery { display: grid; grid-template-columns: repeat(auto-fill, minmax(14rem, 1fr)); gap: 1rem; }
.gallery figure { margin: 0; }
.gallery figcaption { font-family: sans-serif; font-size: 0.9rem; }
.music audio { display: block; width: 100%; margin: 0.3rem 0 1rem; }
)" + css;
}

}  // namespace vx::tool::exporting
