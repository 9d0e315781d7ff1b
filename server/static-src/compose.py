#!/usr/bin/env python3
"""Writes the server's picture sources (SVG) under upload/: house-ad banners (480x80),
exit-pop-up icons (100x100) and promoted-app pictures (420x640). The build rasterises them.
Run again after changing a mascot or a text; the SVGs it writes are committed."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "NanumSquareRound, NanumGothic, sans-serif"


def face(cx, cy, s=1.0, eye_gap=14, blush="#ff8fa3"):
    """Big shiny eyes, a smile and pink cheeks, centred on (cx, cy)."""
    g = eye_gap * s
    return f"""
  <g>
    <ellipse cx="{cx-g}" cy="{cy}" rx="{5*s}" ry="{6.5*s}" fill="#3a2a3a"/>
    <ellipse cx="{cx+g}" cy="{cy}" rx="{5*s}" ry="{6.5*s}" fill="#3a2a3a"/>
    <circle cx="{cx-g+1.8*s}" cy="{cy-2.4*s}" r="{1.9*s}" fill="#fff"/>
    <circle cx="{cx+g+1.8*s}" cy="{cy-2.4*s}" r="{1.9*s}" fill="#fff"/>
    <path d="M{cx-6*s} {cy+7*s} Q{cx} {cy+14*s} {cx+6*s} {cy+7*s}" stroke="#3a2a3a" stroke-width="{2.6*s}"
          fill="none" stroke-linecap="round"/>
    <ellipse cx="{cx-g-6*s}" cy="{cy+8*s}" rx="{5*s}" ry="{3.2*s}" fill="{blush}" opacity="0.75"/>
    <ellipse cx="{cx+g+6*s}" cy="{cy+8*s}" rx="{5*s}" ry="{3.2*s}" fill="{blush}" opacity="0.75"/>
  </g>"""


OUT = 'stroke="#5b3a4a" stroke-width="3" stroke-linejoin="round"'

# Each mascot draws in a 100 x 100 box.
MASCOTS = {
    "kitchen": f"""
  <ellipse cx="50" cy="92" rx="30" ry="5" fill="#000" opacity="0.12"/>
  <circle cx="50" cy="60" r="30" fill="#ffb3c7" {OUT}/>
  <path d="M28 38 Q22 18 38 20 Q42 6 56 12 Q70 6 72 22 Q84 24 74 40 Z" fill="#fff" {OUT}/>
  <rect x="30" y="34" width="40" height="9" rx="4" fill="#fff" {OUT}/>
  {face(50, 62, 0.9)}""",
    "bakery": f"""
  <ellipse cx="50" cy="93" rx="28" ry="5" fill="#000" opacity="0.12"/>
  <path d="M24 56 L32 90 L68 90 L76 56 Z" fill="#ffd36e" {OUT}/>
  <path d="M36 58 L40 88 M50 58 L50 88 M64 58 L60 88" stroke="#e9a93c" stroke-width="3" stroke-linecap="round"/>
  <path d="M18 58 Q14 40 32 38 Q34 20 52 24 Q70 18 72 38 Q88 40 82 58 Q50 66 18 58 Z" fill="#ff8fc0" {OUT}/>
  <circle cx="52" cy="17" r="8" fill="#ff4d6d" {OUT}/>
  <path d="M52 10 Q56 2 62 4" stroke="#5b8a3a" stroke-width="3" fill="none" stroke-linecap="round"/>
  <circle cx="34" cy="46" r="2.2" fill="#fff"/><circle cx="62" cy="34" r="2.2" fill="#7fd6ff"/>
  <circle cx="70" cy="48" r="2.2" fill="#fff36e"/><circle cx="44" cy="32" r="2.2" fill="#9fffa8"/>
  {face(50, 72, 0.8, 12)}""",
    "dinobath": f"""
  <circle cx="22" cy="24" r="8" fill="#bff0ff" stroke="#7fc8e8" stroke-width="2"/>
  <circle cx="80" cy="16" r="6" fill="#bff0ff" stroke="#7fc8e8" stroke-width="2"/>
  <circle cx="88" cy="36" r="4" fill="#bff0ff" stroke="#7fc8e8" stroke-width="2"/>
  <path d="M30 62 Q26 26 52 24 Q76 24 74 50 L74 64 Z" fill="#7ed957" {OUT}/>
  <path d="M40 26 L44 16 L50 24 L56 14 L60 25 L68 20 L68 30" fill="#ffd36e" {OUT}/>
  {face(52, 44, 0.85, 11)}
  <path d="M12 60 L88 60 L82 86 Q80 92 72 92 L28 92 Q20 92 18 86 Z" fill="#ffffff" {OUT}/>
  <path d="M14 60 Q20 52 28 58 Q34 50 42 58 Q50 50 58 58 Q66 50 74 58 Q82 52 86 60" fill="#dff6ff" {OUT}/>
  <rect x="24" y="90" width="6" height="6" rx="2" fill="#5b3a4a"/><rect x="70" y="90" width="6" height="6" rx="2" fill="#5b3a4a"/>""",
    "bubblezoo": f"""
  <circle cx="50" cy="52" r="42" fill="#e6f7ff" stroke="#8fd3ff" stroke-width="3"/>
  <path d="M24 34 Q30 20 44 18" stroke="#fff" stroke-width="6" fill="none" stroke-linecap="round"/>
  <circle cx="32" cy="38" r="9" fill="#5b3a4a"/><circle cx="68" cy="38" r="9" fill="#5b3a4a"/>
  <circle cx="50" cy="58" r="24" fill="#fff" {OUT}/>
  <ellipse cx="41" cy="56" rx="7" ry="8" fill="#5b3a4a" transform="rotate(-20 41 56)"/>
  <ellipse cx="59" cy="56" rx="7" ry="8" fill="#5b3a4a" transform="rotate(20 59 56)"/>
  <circle cx="42" cy="56" r="2.5" fill="#fff"/><circle cx="58" cy="56" r="2.5" fill="#fff"/>
  <ellipse cx="50" cy="65" rx="4" ry="3" fill="#5b3a4a"/>
  <path d="M45 70 Q50 74 55 70" stroke="#5b3a4a" stroke-width="2.4" fill="none" stroke-linecap="round"/>
  <ellipse cx="34" cy="68" rx="4.5" ry="3" fill="#ff8fa3" opacity="0.8"/><ellipse cx="66" cy="68" rx="4.5" ry="3" fill="#ff8fa3" opacity="0.8"/>""",
    "stargarden": f"""
  <path d="M50 62 Q46 80 50 96" stroke="#4caf50" stroke-width="5" fill="none" stroke-linecap="round"/>
  <path d="M50 84 Q34 72 26 82 Q36 92 50 86 Z" fill="#7ed957" {OUT}/>
  <path d="M50 80 Q66 68 74 78 Q64 88 50 82 Z" fill="#7ed957" {OUT}/>
  <g {OUT} fill="#ffa8d9">
    <circle cx="50" cy="18" r="13"/><circle cx="76" cy="32" r="13"/><circle cx="70" cy="58" r="13"/>
    <circle cx="30" cy="58" r="13"/><circle cx="24" cy="32" r="13"/>
  </g>
  <circle cx="50" cy="40" r="20" fill="#ffe066" {OUT}/>
  {face(50, 40, 0.7, 9)}
  <path d="M86 6 L88 12 L94 12 L89 16 L91 22 L86 18 L81 22 L83 16 L78 12 L84 12 Z" fill="#fff36e" stroke="#e9a93c" stroke-width="1.5"/>
  <path d="M12 8 L13.5 12 L18 12 L14.5 15 L16 19 L12 16.5 L8 19 L9.5 15 L6 12 L10.5 12 Z" fill="#fff36e" stroke="#e9a93c" stroke-width="1.5"/>""",
    "train": f"""
  <circle cx="26" cy="14" r="7" fill="#fff" stroke="#cfd8e3" stroke-width="2"/>
  <circle cx="16" cy="6" r="5" fill="#fff" stroke="#cfd8e3" stroke-width="2"/>
  <rect x="22" y="22" width="14" height="20" rx="4" fill="#5b3a4a"/>
  <rect x="14" y="38" width="52" height="38" rx="12" fill="#ff5a5f" {OUT}/>
  <rect x="56" y="22" width="32" height="54" rx="10" fill="#4dabf7" {OUT}/>
  <rect x="62" y="30" width="20" height="16" rx="5" fill="#dff6ff" {OUT}/>
  {face(40, 54, 0.75, 10)}
  <rect x="8" y="74" width="84" height="8" rx="4" fill="#ffd36e" {OUT}/>
  <circle cx="28" cy="86" r="9" fill="#5b3a4a"/><circle cx="28" cy="86" r="3.5" fill="#ffd36e"/>
  <circle cx="72" cy="86" r="9" fill="#5b3a4a"/><circle cx="72" cy="86" r="3.5" fill="#ffd36e"/>""",
}

GAMES = {
    # key: (Korean title, English title, two background colours)
    "kitchen": ("포미 키친", "Pomi Kitchen", "#ffd6e5", "#ff9fc0"),
    "bakery": ("포미 베이커리", "Pomi Bakery", "#fff0c2", "#ffc46b"),
    "dinobath": ("공룡 목욕탕", "Dino Bath Time", "#d4f6ff", "#7fd3ff"),
    "bubblezoo": ("버블 동물원", "Bubble Zoo", "#e4f8e0", "#9be58a"),
    "stargarden": ("별빛 정원", "Star Garden", "#efe4ff", "#c0a2ff"),
    "train": ("칙칙폭폭 기차", "Choo-Choo Train", "#ffe2d6", "#ff9f7f"),
}

FILE_KEYS = {"kitchen": "pomikitchen", "bakery": "bakery", "dinobath": "dinobath", "bubblezoo": "bubblezoo",
             "stargarden": "stargarden", "train": "train"}


def gradient(id_, top, bottom):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def sparkles(points, colour="#ffffff"):
    out = []
    for x, y, r in points:
        out.append(f'<path d="M{x} {y-r} Q{x} {y} {x+r} {y} Q{x} {y} {x} {y+r} Q{x} {y} {x-r} {y} Q{x} {y} {x} {y-r} Z" '
                   f'fill="{colour}" opacity="0.9"/>')
    return "\n  ".join(out)


def banner(key):
    ko, en, light, deep = GAMES[key]
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="480" height="80" viewBox="0 0 480 80">
  <defs>{gradient("bg", light, deep)}{gradient("pill", "#ffef7a", "#ffb703")}</defs>
  <rect x="2" y="2" width="476" height="76" rx="18" fill="url(#bg)" stroke="#ffffff" stroke-width="4"/>
  <circle cx="420" cy="10" r="26" fill="#fff" opacity="0.25"/><circle cx="150" cy="74" r="18" fill="#fff" opacity="0.25"/>
  {sparkles([(96, 18, 6), (300, 16, 5), (250, 66, 4)])}
  <circle cx="48" cy="40" r="34" fill="#ffffff" opacity="0.7"/>
  <g transform="translate(14 6) scale(0.68)">{MASCOTS[key]}</g>
  <text x="96" y="40" font-family="{FONT}" font-weight="bold" font-size="27" fill="#5b3a4a">{ko}</text>
  <text x="97" y="64" font-family="{FONT}" font-weight="bold" font-size="17" fill="#ffffff"
        stroke="#5b3a4a" stroke-width="3" paint-order="stroke">{en}</text>
  <rect x="352" y="18" width="112" height="44" rx="22" fill="url(#pill)" stroke="#5b3a4a" stroke-width="3"/>
  <text x="408" y="38" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="15" fill="#5b3a4a">무료 게임</text>
  <text x="408" y="55" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="13" fill="#5b3a4a">FREE PLAY ▶</text>
</svg>
"""


def icon(key):
    _, _, light, deep = GAMES[key]
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <defs>{gradient("bg", light, deep)}</defs>
  <rect x="3" y="3" width="94" height="94" rx="24" fill="url(#bg)" stroke="#ffffff" stroke-width="4"/>
  <path d="M14 30 Q16 12 34 10 L66 10" stroke="#fff" stroke-width="5" fill="none" opacity="0.55" stroke-linecap="round"/>
  <g transform="translate(12 12) scale(0.76)">{MASCOTS[key]}</g>
</svg>
"""


TEXTS = {
    ("install", "ko"): ("설치하면", "중간 광고가 사라져요!", "설치하기"),
    ("install", "en"): ("Install this game", "and the ads go away!", "INSTALL"),
    ("run", "ko"): ("게임을 실행하면", "중간 광고가 사라져요!", "실행하기"),
    ("run", "en"): ("Open this game", "and the ads go away!", "PLAY NOW"),
}


def poster(key, kind, lang):
    ko, en, light, deep = GAMES[key]
    line1, line2, button = TEXTS[(kind, lang)]
    title = ko if lang == "ko" else en
    sub = en if lang == "ko" else ko
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="420" height="640" viewBox="0 0 420 640">
  <defs>{gradient("bg", light, deep)}{gradient("btn", "#8ef07a", "#2fb84f")}{gradient("card", "#ffffff", "#fff7fb")}</defs>
  <rect x="4" y="4" width="412" height="632" rx="36" fill="url(#bg)" stroke="#ffffff" stroke-width="8"/>
  <circle cx="70" cy="70" r="46" fill="#fff" opacity="0.25"/><circle cx="360" cy="150" r="30" fill="#fff" opacity="0.25"/>
  <circle cx="340" cy="40" r="16" fill="#fff" opacity="0.3"/>
  {sparkles([(60, 200, 12), (370, 250, 10), (330, 90, 8), (90, 330, 7)])}
  <text x="210" y="74" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="26" fill="#ffffff"
        stroke="#5b3a4a" stroke-width="6" paint-order="stroke">광고 없이 놀자!  NO ADS!</text>
  <ellipse cx="210" cy="232" rx="128" ry="128" fill="#ffffff" opacity="0.6"/>
  <g transform="translate(90 112) scale(2.4)">{MASCOTS[key]}</g>
  <text x="210" y="404" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="40" fill="#ffffff"
        stroke="#5b3a4a" stroke-width="8" paint-order="stroke">{title}</text>
  <text x="210" y="434" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="19" fill="#5b3a4a">{sub}</text>
  <rect x="36" y="452" width="348" height="84" rx="24" fill="url(#card)" stroke="#5b3a4a" stroke-width="4"/>
  <text x="210" y="488" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="24" fill="#5b3a4a">{line1}</text>
  <text x="210" y="520" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="24" fill="#ff5a8a">{line2}</text>
  <rect x="86" y="552" width="248" height="64" rx="32" fill="#1d8a3a"/>
  <rect x="86" y="546" width="248" height="64" rx="32" fill="url(#btn)" stroke="#5b3a4a" stroke-width="4"/>
  <path d="M110 562 Q120 554 150 554" stroke="#fff" stroke-width="5" fill="none" opacity="0.6" stroke-linecap="round"/>
  <text x="210" y="589" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="30" fill="#ffffff"
        stroke="#1d6a2f" stroke-width="5" paint-order="stroke">{button} ▶</text>
</svg>
"""


def write(rel, text):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


for key, name in FILE_KEYS.items():
    write(f"upload/housead/banner_{name}.svg", banner(key))
    if key != "kitchen":
        write(f"upload/exit/icon_{name}.svg", icon(key))
for kind in ("install", "run"):
    for lang in ("ko", "en"):
        write(f"upload/ad_oru/bakery_{kind}_{lang}.svg", poster("bakery", kind, lang))
write("upload/ad_oru/dinobath_install_ko.svg", poster("dinobath", "install", "ko"))
