"""Icons of the intro, the main menu, the account windows and the customisation window, drawn for
the game in the interface kit's flat, rounded style. Run it to rewrite their SVG files."""
from svgkit import svg, write, INK, CREAM, WHITE, GOLD, GOLD_DARK, GOLD_LIGHT, GAIN, LOSS

SKY, SKY_DARK, PURPLE, PINK = "#3C8DDB", "#2A6FB5", "#8E5CC9", "#F28DB2"
S = 128  # every icon is drawn on a 128 × 128 square


def icon(name, inner):
    write(name, svg(S, S, inner))


icon("icon_dice", f'''<rect x="16" y="16" width="96" height="96" rx="24" fill="{WHITE}" stroke="{INK}" stroke-width="7"/>
<circle cx="42" cy="42" r="9" fill="{LOSS}"/><circle cx="86" cy="42" r="9" fill="{SKY}"/>
<circle cx="64" cy="64" r="9" fill="{GOLD_DARK}"/><circle cx="42" cy="86" r="9" fill="{GAIN}"/>
<circle cx="86" cy="86" r="9" fill="{PURPLE}"/>''')

icon("icon_gear", f'''<g fill="{INK}" transform="translate(64 64)">
''' + "".join(f'<rect x="-11" y="-56" width="22" height="26" rx="6" transform="rotate({a})"/>' for a in range(0, 360, 45)) + f'''
<circle r="38"/></g><circle cx="64" cy="64" r="17" fill="{WHITE}"/>''')

icon("icon_user", f'''<circle cx="64" cy="46" r="24" fill="{WHITE}"/>
<path d="M22 112 C22 82 40 72 64 72 C88 72 106 82 106 112 Z" fill="{WHITE}"/>''')

icon("icon_back", f'''<path d="M80 22 L36 64 L80 106" fill="none" stroke="{WHITE}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>''')

icon("icon_plus", f'''<circle cx="64" cy="64" r="54" fill="{GAIN}" stroke="{WHITE}" stroke-width="8"/>
<path d="M64 36 V92 M36 64 H92" stroke="{WHITE}" stroke-width="16" stroke-linecap="round"/>''')

icon("icon_close", f'''<circle cx="64" cy="64" r="54" fill="{LOSS}" stroke="{WHITE}" stroke-width="8"/>
<path d="M44 44 L84 84 M84 44 L44 84" stroke="{WHITE}" stroke-width="15" stroke-linecap="round"/>''')

icon("icon_check", f'''<path d="M26 66 L52 92 L102 36" fill="none" stroke="{WHITE}" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>''')

icon("icon_pencil", f'''<g transform="rotate(45 64 64)"><rect x="50" y="8" width="28" height="86" rx="6" fill="{GOLD}"/>
<rect x="50" y="8" width="28" height="16" rx="6" fill="{PINK}"/><path d="M50 94 L78 94 L64 120 Z" fill="{CREAM}"/>
<path d="M59 110 L69 110 L64 120 Z" fill="{INK}"/></g>''')

icon("icon_robot", f'''<rect x="60" y="10" width="8" height="20" fill="{INK}"/><circle cx="64" cy="10" r="8" fill="{LOSS}"/>
<rect x="18" y="30" width="92" height="72" rx="22" fill="{WHITE}" stroke="{INK}" stroke-width="6"/>
<circle cx="46" cy="62" r="11" fill="{SKY}"/><circle cx="82" cy="62" r="11" fill="{SKY}"/>
<rect x="44" y="82" width="40" height="8" rx="4" fill="{INK}"/><rect x="6" y="52" width="12" height="26" rx="5" fill="{INK}"/>
<rect x="110" y="52" width="12" height="26" rx="5" fill="{INK}"/>''')

icon("icon_family", f'''<circle cx="38" cy="38" r="16" fill="{WHITE}"/><circle cx="90" cy="38" r="16" fill="{WHITE}"/>
<circle cx="64" cy="66" r="12" fill="{GOLD_LIGHT}"/>
<path d="M12 112 C12 78 24 60 38 60 C52 60 60 72 60 86 L60 112 Z" fill="{WHITE}"/>
<path d="M116 112 C116 78 104 60 90 60 C76 60 68 72 68 86 L68 112 Z" fill="{WHITE}"/>
<path d="M46 112 C46 92 52 82 64 82 C76 82 82 92 82 112 Z" fill="{GOLD_LIGHT}"/>''')

icon("icon_globe", f'''<circle cx="64" cy="64" r="50" fill="{SKY}" stroke="{WHITE}" stroke-width="8"/>
<path d="M30 44 C44 40 50 52 62 50 C70 48 70 36 80 34 C76 26 60 22 48 24 C38 28 32 36 30 44 Z" fill="{GAIN}"/>
<path d="M56 74 C66 70 80 76 84 86 C86 98 74 108 64 112 C58 102 64 92 56 88 C50 84 50 78 56 74 Z" fill="{GAIN}"/>
<path d="M92 52 C100 50 108 58 110 68 C104 70 96 66 92 52 Z" fill="{GAIN}"/>''')

icon("icon_trophy", f'''<path d="M32 18 H96 V50 C96 72 82 86 64 86 C46 86 32 72 32 50 Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="5"/>
<path d="M32 30 H14 C14 54 24 62 36 62" fill="none" stroke="{GOLD_DARK}" stroke-width="8" stroke-linecap="round"/>
<path d="M96 30 H114 C114 54 104 62 92 62" fill="none" stroke="{GOLD_DARK}" stroke-width="8" stroke-linecap="round"/>
<rect x="56" y="84" width="16" height="16" fill="{GOLD_DARK}"/><rect x="36" y="98" width="56" height="18" rx="6" fill="{GOLD_DARK}"/>
<path d="M64 32 L69 44 L82 45 L72 53 L75 66 L64 59 L53 66 L56 53 L46 45 L59 44 Z" fill="{WHITE}"/>''')

icon("icon_restart", f'''<path d="M98 60 A36 36 0 1 1 84 34" fill="none" stroke="{WHITE}" stroke-width="15" stroke-linecap="round"/>
<path d="M72 14 L104 30 L76 50 Z" fill="{WHITE}"/>''')

icon("icon_trash", f'''<rect x="28" y="38" width="72" height="78" rx="12" fill="{WHITE}"/>
<rect x="20" y="22" width="88" height="14" rx="7" fill="{WHITE}"/><rect x="50" y="10" width="28" height="14" rx="6" fill="{WHITE}"/>
<path d="M50 54 V100 M78 54 V100" stroke="{LOSS}" stroke-width="9" stroke-linecap="round"/>''')

icon("icon_power", f'''<path d="M42 34 A40 40 0 1 0 86 34" fill="none" stroke="{WHITE}" stroke-width="14" stroke-linecap="round"/>
<path d="M64 14 V62" stroke="{WHITE}" stroke-width="14" stroke-linecap="round"/>''')

icon("icon_play", f'''<circle cx="64" cy="64" r="50" fill="none" stroke="{WHITE}" stroke-width="12"/>
<path d="M52 40 L90 64 L52 88 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="8" stroke-linejoin="round"/>''')

icon("icon_music", f'''<path d="M48 92 V26 L104 14 V80" fill="none" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
<ellipse cx="36" cy="94" rx="18" ry="14" fill="{INK}"/><ellipse cx="92" cy="82" rx="18" ry="14" fill="{INK}"/>''')

icon("icon_sound", f'''<path d="M16 48 H40 L72 20 V108 L40 80 H16 Z" fill="{INK}" stroke-linejoin="round"/>
<path d="M88 42 C98 52 98 76 88 86 M100 28 C118 46 118 82 100 100" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>''')

icon("icon_body", f'''<ellipse cx="64" cy="70" rx="42" ry="48" fill="{LOSS}"/><ellipse cx="50" cy="44" rx="12" ry="8" fill="#F49A76"/>''')

icon("icon_eyes", f'''<ellipse cx="40" cy="64" rx="24" ry="30" fill="{WHITE}" stroke="{INK}" stroke-width="6"/>
<ellipse cx="88" cy="64" rx="24" ry="30" fill="{WHITE}" stroke="{INK}" stroke-width="6"/>
<circle cx="46" cy="70" r="11" fill="{INK}"/><circle cx="94" cy="70" r="11" fill="{INK}"/>''')

icon("icon_mouth", f'''<path d="M18 50 C40 62 88 62 110 50 C106 92 86 108 64 108 C42 108 22 92 18 50 Z" fill="#B43A3A" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M40 92 C52 82 76 82 88 92 C80 102 48 102 40 92 Z" fill="{PINK}"/><rect x="40" y="56" width="48" height="10" rx="4" fill="{WHITE}"/>''')

icon("icon_palette", f'''<path d="M64 12 C30 12 10 38 10 64 C10 94 34 116 60 116 C72 116 72 104 66 96 C60 88 66 80 76 80 H92 C108 80 118 70 118 56 C118 30 94 12 64 12 Z" fill="{CREAM}" stroke="{INK}" stroke-width="6"/>
<circle cx="40" cy="56" r="10" fill="{LOSS}"/><circle cx="60" cy="34" r="10" fill="#9E93C6"/><circle cx="88" cy="40" r="10" fill="#F9D162"/>
<circle cx="36" cy="86" r="10" fill="{GAIN}"/>''')

icon("icon_key", f'''<circle cx="42" cy="64" r="26" fill="none" stroke="{WHITE}" stroke-width="14"/>
<path d="M66 64 H116 M100 64 V86 M86 64 V80" stroke="{WHITE}" stroke-width="14" stroke-linecap="round"/>''')

icon("icon_language", f'''<rect x="8" y="18" width="74" height="58" rx="14" fill="{WHITE}"/><path d="M26 76 L22 96 L46 76 Z" fill="{WHITE}"/>
<text x="45" y="62" font-family="DejaVu Sans, sans-serif" font-size="40" font-weight="bold" text-anchor="middle" fill="{SKY}">A</text>
<rect x="50" y="46" width="70" height="56" rx="14" fill="{GOLD}"/><path d="M100 102 L108 120 L84 102 Z" fill="{GOLD}"/>
<text x="85" y="88" font-family="DejaVu Sans, sans-serif" font-size="36" font-weight="bold" text-anchor="middle" fill="{INK}">ع</text>''')

# The sponsor badge the country edition shows.
write("zemo_logo", svg(240, 96, f'''<rect x="4" y="4" width="232" height="88" rx="44" fill="{WHITE}" stroke="{GAIN}" stroke-width="6"/>
<circle cx="50" cy="48" r="30" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="5"/>
<path d="M38 36 H62 L40 60 H64" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
<text x="152" y="62" font-family="DejaVu Sans, sans-serif" font-size="40" font-weight="bold" text-anchor="middle" fill="{GAIN}">ZEMO</text>'''))

# The game's name plate on the intro's first scene.
write("logo_coinpath", svg(760, 220, f'''<rect x="10" y="20" width="740" height="180" rx="90" fill="{WHITE}" stroke="{GOLD_DARK}" stroke-width="10"/>
<circle cx="110" cy="110" r="66" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="8"/><circle cx="110" cy="110" r="44" fill="none" stroke="{GOLD_LIGHT}" stroke-width="8"/>
<path d="M110 78 L119 100 L142 101 L124 115 L130 138 L110 125 L90 138 L96 115 L78 101 L101 100 Z" fill="{WHITE}"/>
<text x="440" y="138" font-family="DejaVu Sans, sans-serif" font-size="96" font-weight="bold" text-anchor="middle" fill="{INK}">Coinpath</text>'''))

# A soft round spot the characters stand on in the menus.
write("spotlight", svg(512, 160, f'''<ellipse cx="256" cy="80" rx="250" ry="74" fill="{WHITE}" fill-opacity="0.55"/>
<ellipse cx="256" cy="80" rx="190" ry="52" fill="{WHITE}" fill-opacity="0.6"/>'''))

# The option button of the customisation grid and its chosen look.
write("option_slot", svg(140, 140, f'''<rect x="6" y="10" width="128" height="124" rx="30" fill="#E3D6B4"/>
<rect x="6" y="4" width="128" height="124" rx="30" fill="{WHITE}" stroke="#E8DCC0" stroke-width="4"/>'''))

# Step dots of the intro.
write("dot_selected", svg(48, 48, f'<circle cx="24" cy="24" r="18" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="5"/>'))
write("dot_inactive", svg(48, 48, f'<circle cx="24" cy="24" r="14" fill="{WHITE}" fill-opacity="0.8" stroke="#B8C4D6" stroke-width="4"/>'))
