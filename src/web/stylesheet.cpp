#include "web/site.h"

namespace palvio::web {

// Narrow screens first: on a phone the standings leave out the tie-breaks between the points and
// the disc balance, and the crosstable scrolls inside its own box with the position and the
// name held at its left edge, so that the page itself never runs wider than the screen. A hall
// screen gets larger type; paper gets every column, no navigation and rows that never split
// across pages.
std::string stylesheet() {
  return R"(*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%;text-size-adjust:100%}
body{margin:0;padding:0 .5rem 1rem;font-family:system-ui,sans-serif;font-size:15px;line-height:1.35;color:#111;background:#fff}
header{border-bottom:2px solid #1a3c8c;margin-bottom:.5rem}
.torneo{margin:.4rem 0 .2rem;font-weight:bold;color:#1a3c8c;overflow-wrap:anywhere}
nav a{margin-right:1rem}
h1{font-size:1.3rem;margin:.6rem 0}
h2{font-size:1.1rem;margin:1rem 0 .4rem}
a{color:#1a3c8c}
.tabella{max-width:100%;overflow-x:auto}
table{border-collapse:collapse;margin-bottom:1rem}
th,td{padding:.2rem .4rem;border-bottom:1px solid #ccd;text-align:left;vertical-align:top}
th{background:#e8ecf6}
td.n,th.n{text-align:right;white-space:nowrap}
td.nome{overflow-wrap:anywhere;min-width:7rem}
tr.incontro td{background:#f3f5fb;font-weight:bold}
.ritirato,.bye{color:#666;font-style:italic}
td.vinta{color:#0a6b18}
td.persa{color:#9b1111}
td.se{background:#ddd}
ul.elenco{padding-left:1.2rem}
.scorre th:first-child,.scorre td:first-child{position:sticky;left:0;width:2.6rem;min-width:2.6rem;max-width:2.6rem;background:#fff}
.scorre th:nth-child(2),.scorre td:nth-child(2){position:sticky;left:2.6rem;background:#fff;box-shadow:inset -1px 0 0 #ccd}
.scorre th:first-child,.scorre th:nth-child(2){background:#e8ecf6}
@media screen and (max-width:40rem){table{font-size:14px}th,td{padding:.2rem .25rem}td.nome{min-width:5rem}.spareggio{display:none}}
@media (min-width:1400px){body{font-size:22px;max-width:none;padding:0 2rem 2rem}h1{font-size:1.6rem}}
@media print{nav{display:none}header{border:0}body{font-size:11pt;padding:0}.tabella{overflow:visible}tr{break-inside:avoid;page-break-inside:avoid}thead{display:table-header-group}a{color:inherit;text-decoration:none}}
)";
}

}  // namespace palvio::web
