#!/usr/bin/env python3
"""Writes data/assets/pictures.tsv, sounds.tsv and builtin.tsv: one line per
asset-pack item in directory order, plus the pictures built into the program;
and loaders.tsv: the texture loaders in start-up order with their rows.

This script is an authoring aid: the checked-in .tsv files are the source the
build reads (tools/assetgen); edit the tables below and rerun it, never the
.tsv files by hand (a build check compares the two). With a folder argument it
writes the tables there instead of data/assets.

Columns of pictures.tsv:
  row loader place kind width height size format params label shows
size is "stated" where the game's design fixes the pixel size, "chosen" where
we picked it; format is dxt5 (block-compressed with mips) or argb32
(uncompressed 32-bit, for pictures whose pixels the game reads back)."""
import os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(HERE, '..', '..', 'data', 'assets'))

rows = []          # picture rows
loader_rows = {}   # loader -> [first, count, the loader that runs it or '-']


class Loader:
    # runs_in: the loader that calls this one ('-': the start-up sequence calls it).
    def __init__(self, name, runs_in='-'):
        self.name = name
        self.place = 0
        loader_rows[name] = [len(rows), 0, runs_in]

    def add(self, kind, w, h, shows, label='-', params='-', size='chosen', fmt='dxt5'):
        assert w % 2 == 0 and h % 2 == 0 and (fmt != 'dxt5' or (w % 4 == 0 and h % 4 == 0)), (shows, w, h)
        rows.append([len(rows), self.name, self.place, kind, w, h, size, fmt, params, label, shows])
        self.place += 1
        loader_rows[self.name][1] += 1


FULL = (1280, 800)

# 1 post-ending splash
L = Loader('LoadSplash25Texture')
# Drawn from the top-left corner; the continue prompt blinks in the bottom-right corner.
L.add('ending', 1280, 800, 'post-ending splash picture', 'THE ROAD GOES ON', 'look=post;layer=titled', size='stated')

# The characters by CharacterId 0..17.
CHARACTER_NAMES = ('YOU', 'THE BLACK METAL HEAD', 'THE WRESTLER', 'THE PUNK', 'THE EMO', 'THE GOTH', 'THE HORSE',
                   'THE HIPPIE', 'THE BEAR', 'THE GIMP', 'THE VETERAN', 'THE HOBO', 'THE ROAD WARRIOR',
                   'THE TERMINAL PATIENT', 'THE STREET WORKER', 'THE ALIEN', 'THE RAGER', 'THE MACHINE')

# 2 tooltips (241 registrations, six of them with empty names)
# Tooltip n describes the thing the cursor rests on in a shop or stop screen:
# 0..17 a character (the offered passenger's card), 18 + item a shelf or offer
# item, 95 + kind a service, 101 + kind a seat module, 146..149 the car badge,
# the car picture, a seat tile and the extra-item badge, 150 + weapon a weapon
# badge, 216 + character a seat card, 234 the seat-module tab (the other five
# tabs and the show-all button have no picture). Each label is
# "TITLE|line|line"; 'tip' picks the title bar's colour.
CREW_STAT = ('BLOCKING', 'AIM', 'STRENGTH', 'TOUGHNESS')
CREW_STAT_DOES = ('Takes less harm from blows', 'Shots do more damage', 'Blows do more damage',
                  'Takes less harm from shots')
TRAITS = ((0, 0, 0, 0), (1, 0, 0, -1), (0, -1, 1, 0), (0, 0, 1, -1), (-1, 0, 0, 1), (1, -1, 1, -1),
          (0, 0, 0, 0), (1, -1, -1, 1), (1, 1, 1, -1), (1, 1, -1, -1), (-1, 1, -1, 1), (-1, -1, 1, 1),
          (0, 1, -1, 0), (-1, -1, -1, -1), (-1, 1, 1, -1), (1, 1, 1, 1), (1, -1, -1, -1), (-1, -1, -1, -1))


def character_tip(c):
    good = [CREW_STAT[t].lower() for t in range(4) if TRAITS[c][t] > 0]
    poor = [CREW_STAT[t].lower() for t in range(4) if TRAITS[c][t] < 0]
    if not good and not poor:
        return (CHARACTER_NAMES[c], 'No strong or weak points', 'An all-rounder')
    if len(good) == 4 or len(poor) == 4:
        return (CHARACTER_NAMES[c], ('Good' if good else 'Poor') + ' at blocking and aim,', 'strength and toughness')
    return (CHARACTER_NAMES[c], 'Good: ' + (', '.join(good) or 'nothing'), 'Poor: ' + (', '.join(poor) or 'nothing'))


CAR_STAT = ('ARMOUR', 'STEERING', 'BRAKES', 'SPEED')
CAR_STAT_DOES = ('A stronger hull', 'Moves sideways faster', 'Drops back faster', 'Moves forward faster')
CAR_ITEM_STATS = ((3,), (0,), (2,), (1,), (3, 1), (2, 0))
CREW_ITEM_STATS = {6: (1,), 7: (3,), 8: (0,), 9: (2,), 10: (3, 0), 11: (1, 2), 12: (1,), 13: (3,), 14: (0,), 15: (2,)}
# The primary weapons 0..7: how each fires.
GUNS = (('PISTOL', 'Single aimed shots'), ('MACHINE GUN', 'Rapid fire, light shots'),
        ('SHOTGUN', '8 to 15 pellets a shot'), ('RIFLE', 'Hard shots, dead straight'),
        ('FLAME THROWER', 'A stream of fire'), ('CANNON', 'Heavy shots, kicks the car'),
        ('HEAVY RIFLE', 'Huge shots, dead straight'), ('SPRAY GUN', 'Wild spray of light shots'))
# The melee weapons 8..15 strike a car alongside: 8, 10, 11 and 12 swing in
# timed blows (11 the heaviest, 12 the lightest), 9 and 15 grind on while they
# touch, 13 pounds and shoves the struck car sideways, 14 scorches it. Their
# improved twins 24..31: 26 swings faster, 30 sprays fire instead, the others
# hit harder.
MELEE = (('BASEBALL BAT', 'Swings at a car alongside', 'Swings harder at a car alongside'),
         ('CHAINSAW', 'Grinds a car alongside', 'Grinds harder at a car alongside'),
         ('SLEDGEHAMMER', 'Swings at a car alongside', 'Swings faster at a car alongside'),
         ('BATTLE AXE', 'Heavy blows at a car alongside', 'Heavier blows at a car alongside'),
         ('TYRE IRON', 'Light blows at a car alongside', 'Swings harder at a car alongside'),
         ('JACKHAMMER', 'Pounds and shoves a car alongside', 'Harder blows, shoves a car aside'),
         ('BLOWTORCH', 'Scorches a car alongside', 'Sprays fire at a car alongside'),
         ('ANGLE GRINDER', 'Grinds a car alongside', 'Grinds harder at a car alongside'))
# The second weapons 32..52: what each does when its holder uses it, or, for
# the ones that cannot be held (42..44, 48..52), what carrying it does. 41 is
# given by nothing and does nothing. 44 and 48 raise the damage that the
# player's member in a seat deals to the current enemy car's crew when that
# car's member in the same seat carries the same item, which only a car that
# copies the player's crew does.
SECOND = {
    32: ('GRENADE', 'Thrown at the cursor', 'Blows up on the car it hits'),
    33: ('FLASHBANG', 'Thrown at the cursor', "Stops a hit car's crew for 3 s"),
    34: ('TOOLBOX', 'Mends the most damaged part', '$25 for each 5 s of work'),
    35: ('MEDICAL BAG', 'Treats the most hurt member', '$25 for each 10 s of care'),
    36: ('ROCKET LAUNCHER', 'One rocket at the cursor', 'Then it is used up'),
    37: ('PAVING STONE', 'Thrown at the cursor', 'Dents a car and bounces off'),
    38: ('NITRO', 'Used at once', 'Faster to the end of the stage'),
    39: ('LAND MINE', 'Dropped behind the car', 'Blows up under what drives on it'),
    40: ('PETROL BOMB', 'Thrown at the cursor', 'Sets the car it hits on fire'),
    41: ('KEEPSAKE', 'Carried by a crew member', 'Does nothing, worth nothing'),
    42: ('BULLETPROOF VEST', 'Worn by a crew member', 'Shots hurt him 40% less'),
    43: ('STAB VEST', 'Worn by a crew member', 'Blows hurt him 40% less'),
    44: ('RIFLE SCOPE', 'Only against a copy of your crew:', 'his shots hurt 20% more'),
    45: ('SMALL REPAIR KIT', 'Used at once', 'Mends each hull part by 25%'),
    46: ('LARGE REPAIR KIT', 'Used at once', 'Mends each hull part by 50%'),
    47: ('FIRST AID KIT', 'Used on the most hurt member', 'Heals him to full health'),
    48: ('KNUCKLE DUSTER', 'Only against a copy of your crew:', 'his blows hurt 20% more'),
    49: ('REAR GUARD', 'Fitted when a boss is beaten', 'Two mounts guard the rear'),
    50: ('REAR CAGE', 'Fitted when a boss is beaten', 'Guards the rear and its seats'),
    51: ('FRONT CAGE', 'Fitted when a boss is beaten', 'Guards the front and its seats'),
    52: ('BULL BAR', 'Fitted when a boss is beaten', 'Two mounts guard the front'),
}
# The special weapons 53..60 of the S.W.! stop: 53..56 shoot, 57..60 strike.
SPECIAL = (('SAW LAUNCHER', 'Spinning blades cut as they pass'), ('BALL CANNON', 'Slow heavy balls that bounce'),
           ('NAPALM GUN', 'A flood of clinging fire'), ('PRISM RAY', 'Burns; hit crews flash colours'),
           ('WRECKING BALL', 'Swings out, smashes what it hits'), ('PISTON RAM', 'Punches and shoves a car alongside'),
           ('BUZZ SAW', 'Grinds a car alongside'), ('SCYTHE', 'Sweeping blade cuts cars nearby'))
# The weapons built into vehicles, 61..65 (65 a blade that cuts by touch).
MOUNTED = (('LASER BEAM', 'A long beam that burns'), ('QUAD GUN', 'Four barrels, rapid fire'),
           ('TWIN CANNON', 'Two barrels, heavy shots'), ('ROCKET TURRET', 'Slow, exploding rockets'),
           ('TURRET BLADE', 'Spins, cuts what it touches'))


def weapon_tip(w):
    if w <= 31:
        improved = w >= 16
        base = w % 16
        if base < 8:
            name, does = GUNS[base]
            if base == 5 and improved:
                does = 'Heavy shots, no kick'
        else:
            name, does, better = MELEE[base - 8]
            if improved:
                does = better
        if improved:
            return ('IMPROVED ' + name, 'Primary weapon, better make', does)
        return (name, 'Primary weapon', does)
    if w <= 52:
        return SECOND[w]
    if w <= 60:
        name, does = SPECIAL[w - 53]
        return (name, 'Sold only at S.W.! stops', does)
    name, does = MOUNTED[w - 61]
    return (name, 'Built into a vehicle', does)


ITEM_WEAPON = [68] * 16 + [32, 35, 33, 34] + [8, 9, 10, 1, 0, 3, 2, 11, 4, 5, 6, 7, 12, 13, 14, 15] + \
              [24, 25, 26, 17, 16, 19, 18, 27, 20, 21, 22, 23, 28, 29, 30, 31] + \
              [36, 37, 38, 39, 40, 68, 42, 43, 44, 45, 46, 47, 48, 49, 50, 52, 51] + list(range(53, 61))
CHARM = ('LUCKY CHARM', 'Carried by one crew member', 'All survivors need one at the end')


def item_tip(i):
    if i <= 5:
        st = CAR_ITEM_STATS[i]
        if len(st) == 1:
            return ('CAR: ' + CAR_STAT[st[0]] + ' +1', CAR_STAT_DOES[st[0]], 'Drop it on your car')
        return ('CAR: %s +1, %s +1' % (CAR_STAT[st[0]], CAR_STAT[st[1]]), 'Two car upgrades in one',
                'Drop it on your car')
    if i <= 15:
        st = CREW_ITEM_STATS[i]
        if len(st) == 2:
            return ('%s +1, %s +1' % (CREW_STAT[st[0]], CREW_STAT[st[1]]), 'Two crew upgrades in one',
                    'Drop it on a crew member')
        return ('%s +%d' % (CREW_STAT[st[0]], 2 if i >= 12 else 1), CREW_STAT_DOES[st[0]], 'Drop it on a crew member')
    if i == 57:
        return CHARM
    return weapon_tip(ITEM_WEAPON[i])


SERVICES = (('HEAL 10%', 'Heals a crew member', 'by a tenth of full health'),
            ('FULL HEAL', 'Heals a crew member', 'back to full health'),
            ('HEAL 25%', 'Heals a crew member', 'by a quarter of full health'),
            ('HEAL 50%', 'Heals a crew member', 'by half of full health'),
            ('REPAIR 25%', 'Mends armour and hull', 'by a quarter; drop on the car'),
            ('REPAIR 50%', 'Mends armour and hull', 'by half; drop on the car'))
# Seat modules: eleven types of four levels each, paying money when their event
# happens (the reward of each level from the money tuning group).
MODULE_TYPES = (('RAM BOUNTY', 'An enemy car run off the road'), ('WRECKER', 'An enemy car part destroyed'),
                ('BRUISER', 'A car part smashed in melee'), ('GUNNER', 'A car part shot to pieces'),
                ('BLAST BONUS', 'Something blows up'), ('ESCORT HUNTER', 'An escort car part destroyed'),
                ('HEADHUNTER', 'An enemy crew member killed'), ('BRAWLER', 'An enemy killed in melee'),
                ('MARKSMAN', 'An enemy shot dead'), ('BODY COUNT', 'Any kill at all'),
                ('STAGE BONUS', 'The end of every stage'))
MODULE_PAY = (125, 150, 165, 175, 100, 125, 145, 165, 150, 175, 185, 200, 150, 175, 185, 200, 25, 50, 65, 80,
              150, 175, 200, 225, 25, 50, 65, 75, 33, 60, 75, 80, 33, 60, 75, 80, 4, 8, 12, 16, 75, 100, 125, 150)


def module_tip(k):
    if k == 0:
        return ('NO SEAT MODULE', 'This seat has no module', 'Buy one under SEAT MODULES')
    t, level = (k - 1) // 4, (k - 1) % 4 + 1
    name, event = MODULE_TYPES[t]
    return ('%s  LEVEL %d' % (name, level), 'Pays $%d for:' % MODULE_PAY[k - 1], event)


def tooltip(n):
    if n < 18:
        return character_tip(n), 'character'
    if n < 95:
        return item_tip(n - 18), 'item'
    if n < 101:
        return SERVICES[n - 95], 'service'
    if n < 146:
        return module_tip(n - 101), 'module'
    if n == 146:
        return ('YOUR CAR', 'Drop car upgrades here', 'Repairs work here too'), 'car'
    if n == 147:
        return ('YOUR CAR', 'Drop repairs on it', 'Upgrades go on the badge'), 'car'
    if n == 148:
        return ('CREW SEAT', 'One of your car\'s seats', 'Drop crew and items on it'), 'seat'
    if n == 149:
        return CHARM, 'item'
    if n < 216:
        return weapon_tip(n - 150), 'weapon'
    if n < 234:
        return character_tip(n - 216), 'character'
    return ('SEAT MODULES', 'Modules that pay money', 'for deeds on the road'), 'tab'


TIP_HUES = {'character': 30, 'item': 200, 'service': 0, 'module': 280, 'car': 220, 'seat': 160, 'weapon': 100,
            'tab': 50}
L = Loader('LoadTooltipTextures')
for i in range(235):
    (title, a, b), kind = tooltip(i)
    if kind == 'car':
        # The car's tooltips stand beside the car: tall and narrow, so they end
        # before the counter, with a see-through strip on their left that keeps
        # the car's hull percentages in view.
        L.add('panel', 180, 224, 'shop tooltip panel %d: %s' % (i, kind), '|'.join((title, a, b)),
              'style=tooltip;hue=%d;shape=tall;clearleft=16' % TIP_HUES[kind])
        continue
    L.add('panel', 384, 128, 'shop tooltip panel %d: %s' % (i, kind), '|'.join((title, a, b)),
          'style=tooltip;hue=%d' % TIP_HUES[kind])

# 3, 4 logo and title: pictures built into the program, no row
Loader('LoadLogoTextures')
Loader('LoadTitleTextures')

# 9 main menu: the three share buttons
L = Loader('LoadMainMenuTextures')
for n, c in (('FACEBOOK', '3b5998'), ('TWITTER', '1da1f2'), ('REDDIT', 'ff4500')):
    L.add('icon', 64, 64, 'main menu share button ' + n.lower(), n[0], 'colour=' + c)

# 10 options
L = Loader('LoadOptionsTextures')
# The slider bars are not drawn by the game: the backdrop shows their grooves and
# names, and the title stays above the lines the key bindings write over it.
L.add('backdrop', *FULL, 'options screen background', 'OPTIONS', 'style=options')
L.add('knob', 32, 32, 'slider knob (the three sliders)')
# Back sits at x 0.93: narrow enough to stay whole on the screen.
L.add('button', 160, 56, 'options button back', 'BACK')
for t in ('DEFAULTS', 'RESET PROGRESS'):
    L.add('button', 256, 56, 'options button ' + t.lower(), t)
# The two rows of mode buttons are 36 pixels apart: each button is less tall, so
# no two overlap and a click lands on one only.
for t, shows in (('WINDOWED', 'windowed'), ('FITTED WINDOW', 'fitted window'), ('FULL SCREEN', 'full screen'),
                 ('UNSCALED', 'full screen unscaled')):
    L.add('button', 240, 32, 'options button ' + shows, t, 'textsize=60')
# The switches' rows are 60 to 64 pixels apart; each says what it switches.
for t, on in (('SKIP HINTS: ON', 1), ('SKIP HINTS: OFF', 0), ('HIDE TOOLTIPS: ON', 1), ('HIDE TOOLTIPS: OFF', 0),
              ('NO COLOUR SHIFT: ON', 1), ('NO COLOUR SHIFT: OFF', 0), ('NO SOUND PANNING: OFF', 0),
              ('NO SOUND PANNING: ON', 1)):
    L.add('button', 288, 52, 'options toggle ' + t.lower().replace(':', ''), t, 'on=%d' % on)
L.add('button', 256, 56, 'options button key bindings', 'KEY BINDINGS')

# 11 achievements
L = Loader('LoadAchievementTextures')
# The screen's icons stand in a grid of 10 by 3 at x 0.075 + 0.09375 i, y 0.22 +
# 0.15 j, its texts at x 0.05, y 0.625 / 0.725 / 0.825; the title sits above the
# grid, left of where the banners rest. The banners rest at the top-right corner:
# the achievement's icon at (0.008, 0.0725) from the panel's corner and its title
# at 0.1 below the top, so the panel holds both under its own heading and ends
# above the grid's first row.
L.add('backdrop', *FULL, 'achievements screen background', 'ACHIEVEMENTS', 'style=achievements')
L.add('panel', 512, 128, 'achievement banner panel', 'ACHIEVEMENT UNLOCKED', 'style=achievement')
L.add('panel', 512, 128, 'mode banner panel', 'NEW GAME MODE', 'style=mode')
for i in range(30):
    L.add('icon', 64, 64, 'achievement %d icon' % i, '%d' % (i + 1), 'hue=%d;style=medal' % (i * 47 % 360))

# 12a driving screen's own textures
L = Loader('InitDrivingTextures')
regions = (0, 1, 2, 3, 4, 30)
for r in regions[:5]:
    for v in range(30):
        L.add('road', 1280, 1600, 'road tile region %d variant %d' % (r, v), '-', 'region=%d;variant=%d' % (r, v))
for p in range(14):
    L.add('roadband', 1280, 512, 'road overlay piece %d' % p, '-', 'piece=%d' % p)
for p in range(10):
    L.add('roadband', 1280, 512, 'road top piece %d' % p, '-', 'piece=%d;top=1' % p)
L.add('road', 1280, 1600, 'tutorial road tile', '-', 'region=30;variant=0')
for r in (1, 2, 3, 4):
    L.add('road', 1280, 1600, 'transition tile into region %d' % r, '-', 'region=%d;variant=0;transition=1' % r)
# The banners rest at (0.5, 0.375) at their own size, clear of the crew column
# at the left edge and of the continue prompt at the bottom-right corner.
L.add('banner', 896, 192, 'wrecked banner', 'WRECKED', 'hue=0')
# Row 37 follows a boss beaten without mount kits and a roulette game won.
L.add('banner', 896, 192, 'victory banner', 'VICTORY!', 'hue=120')
L.add('banner', 896, 192, 'stage cleared banner after mount kits', 'STAGE CLEARED: MOUNTS FITTED', 'hue=150')
L.add('banner', 896, 192, 'escape banner', 'ESCAPED', 'hue=200')
# The pause panel at (0.5, 0.425) holds its two buttons (continue at (0.414,
# 0.774), quit at (0.548, 0.774), side by side without touching) and ends above
# the row of picture cards at y 0.94.
L.add('panel', 512, 640, 'pause panel', 'PAUSED', 'style=pause')
L.add('tint', 1280, 800, 'dim overlay', '-', 'colour=000000;alpha=160')
L.add('button', 160, 56, 'pause panel continue button', 'CONTINUE')
L.add('button', 160, 56, 'pause panel quit button', 'QUIT', 'hue=0')
L.add('tint', 1280, 800, 'weapon jam tint', '-', 'colour=4060ff;alpha=90')
L.add('tint', 1280, 800, 'fire tint', '-', 'colour=ff5010;alpha=90')
L.add('sign', 128, 64, 'sign over player car model 74', '74')
L.add('sign', 128, 64, 'sign over lead car model 30', 'BOSS')
L.add('sign', 128, 64, 'sign over suicide bombers', 'BOMB')
L.add('lamp', 64, 64, 'lamp of lead car model 102 off', '-', 'on=0')
L.add('lamp', 64, 64, 'lamp of lead car model 102 on', '-', 'on=1')
# Drawn from the screen's top-left corner while the first lead car is on the
# road: the left of the picture stays clear of the money, the hull gauge and the
# crew column, and the hint itself is a short strip along the top.
L.add('panel', 640, 96, 'first stage hint picture', 'RAM IT OFF THE ROAD', 'style=hint')

# 12b crew
L = Loader('Passenger::LoadTextures', 'InitDrivingTextures')
def poses(ch):
    if ch <= 22 or ch in (33, 34):
        return list(range(49))
    if ch == 23:
        return list(range(46)) + [48]
    if ch == 24:
        return [10, 11, 12, 13, 15, 46, 47]
    if ch in (25, 26, 31, 32):
        return [10, 11, 12, 13, 14, 15, 46, 47]
    if ch in (27, 28, 29, 30):
        return [11, 12, 13, 14, 15, 46, 48]
    return []
for ch in range(36):
    for p in poses(ch):
        L.add('crew', 64, 64, 'crew character %d pose %d' % (ch, p), '-', 'char=%d;pose=%d' % (ch, p))
for i in range(15):
    L.add('prop', 64, 64, 'crew prop %d' % i, '-', 'index=%d' % i)
# The player's four seats, then the eight enemy cars' four seats each.
for s in range(36):
    who = 'player seat %d' % s if s < 4 else 'enemy car %d seat %d' % ((s - 4) // 4, (s - 4) % 4)
    for t in (1, 2):
        L.add('surface', 64, 64, '%s crew wound surface texture %d' % (who, t), '-', 'white=1', fmt='argb32')
L.add('crew', 64, 64, 'blank crew texture', '-', 'char=-1;pose=0')
L.add('crew', 64, 64, 'fallback crew texture', '-', 'char=-2;pose=0')

# 12c vehicle texture bank
L = Loader('LoadVehicleTextures', 'InitDrivingTextures')
def hull_size(m):
    if m == 27: return (192, 192)
    if m in (28, 68, 69): return (192, 320)
    if m == 29: return (256, 256)
    if m in (30, 100, 101, 102, 106, 107): return (320, 320)
    if m == 32: return (192, 512)
    if m == 33: return (96, 160)
    if m in (35, 41, 72): return (96, 220)
    if m == 64: return (64, 256)
    if m == 73: return (128, 128)
    # Model 99's driver look is its top 192 x 160; its damage zones lie below, to row 320.
    if m == 99: return (192, 320)
    if m == 103: return (256, 512)  # its four damage zones are 128 x 256 each
    return (128, 256)
STATED_HULL = lambda m: m not in (31, 98, 103, 108)
# Models 7, 8, 39, 51 and 56 have their damage zones in the top 192 rows: the car
# is drawn there, but the picture keeps the 128 by 256 that the set-ups copy into
# the look surfaces, so no row of a previous car's look is left below it.
SHORT_BODY = (7, 8, 39, 51, 56)
for m in range(110):
    w, h = hull_size(m)
    body = ';bodyh=192' if m in SHORT_BODY else ''
    for d in range(4):
        L.add('car', w, h, 'car model %d hull look, damage level %d' % (m, d), '-', 'model=%d;level=%d%s' % (m, d, body),
              size='stated' if STATED_HULL(m) else 'chosen', fmt='argb32')
for grp in ((1, 2, 3, 4), (76, 77, 78, 79), (52, 53, 54, 55)):
    for lv, m in enumerate(grp):
        L.add('car', 128, 256, 'character 33 look of car model %d, level %d' % (m, lv), '-', 'model=%d;level=%d;look=33' % (m, lv), size='stated', fmt='argb32')
empty_turrets = set(range(469, 473)) | set(range(475, 478)) | set(range(482, 486)) | set(range(488, 491))
for pos in range(452, 491):
    if pos in empty_turrets:
        continue
    k = pos - 452
    who = ('base', 'driver character 34', 'driver character 35')[k // 13]
    L.add('turret', 64, 128, 'turret look %d (%s)' % (k % 13, who), '-', 'index=%d;set=%d' % (k % 13, k // 13))
for name, groups in (('34', ((1, 2, 3, 4), (76, 77, 78, 79), (52, 53, 54, 55), (13, 14, 15, 16), (85, 86, 87, 88), (5, 5, 5, 5), (17, 18, 19, 20), (80, 81, 82, 83))),
                     ('35', ((1, 2, 3, 4), (76, 77, 78, 79), (52, 53, 54, 55), (13, 14, 15, 16), (85, 86, 87, 88), (9, 10, 9, 10), (17, 18, 19, 20), (80, 81, 82, 83)))):
    for grp in groups:
        for lv, m in enumerate(grp):
            L.add('car', 128, 256, 'character %s look of car model %d, level %d' % (name, m, lv), '-', 'model=%d;level=%d;look=%s' % (m, lv, name), size='stated', fmt='argb32')
L.add('shadow', 128, 256, 'default car shadow', '-', 'shape=car')
L.add('shadow', 128, 256, 'shadow of car models 11 and 12', '-', 'shape=car')
L.add('wheel', 32, 48, 'wheel of car models 11 and 12')
L.add('wheel', 32, 48, 'wheel of car models 9 and 10')
L.add('carpart', 128, 128, 'model 25 top texture', '-', 'model=25')
L.add('rotor', 128, 128, 'spinning part of models 27 and 91')
L.add('carpart', 64, 64, 'flying part of type 4 mounts', '-', 'model=4')
for s, m in (('27', 27), ('28, 31, 68 and 69', 28), ('29', 29), ('30', 30), ('32', 32), ('33', 33), ('35, 41 and 72', 35), ('64', 64)):
    w, h = hull_size(m)
    L.add('shadow', w, h, 'shadow of car models ' + s, '-', 'shape=car')
L.add('car', 192, 320, 'car model 31 body', '-', 'model=31;level=0')
L.add('face', 96, 96, 'car model 31 head look', '-', 'hue=90')
L.add('face', 96, 96, 'car model 31 flagged head look', '-', 'hue=0')
L.add('car', 192, 320, 'car model 31 wreck', '-', 'model=31;level=3')
L.add('shadow', 320, 320, 'shadow of car models 100-102 and 106', '-', 'shape=car')
L.add('shadow', 128, 256, 'shadow of car model 98', '-', 'shape=car')
L.add('shadow', 192, 160, 'shadow of car model 99', '-', 'shape=car')
L.add('car', 192, 320, 'car model 99 last damage look', '-', 'model=99;level=4', size='stated', fmt='argb32')
for nm in ('models 28 and 32 boss part look 0', 'models 28 and 32 boss part look 1', 'models 28 and 32 boss part look 1 blinking',
           'models 28 and 32 boss part look 2', 'model 68 boss part look 0', 'model 68 boss part look 1',
           'model 68 boss part look 1 blinking', 'model 68 boss part look 2'):
    L.add('carpart', 128, 128, nm, '-', 'model=28')
L.add('face', 128, 128, 'car model 30 head', '-', 'hue=30')
L.add('carpart', 128, 128, 'car model 30 detail texture', '-', 'model=30')
L.add('shield', 320, 320, 'car model 30 shield')
for i in range(8):  # A0, B0, A1, B1, ... A7, B7; entries 4..7 are the flagged ones
    for s in 'AB':
        L.add('gauge', 128, 128, 'health look %s%d' % (s, i), '-', 'level=%d' % (i % 4))
for i in range(12):
    L.add('gauge', 128, 128, 'blinking health look %d' % i, '-', 'level=%d;blink=1' % (i % 4))
surf = [('player look surface S1', 128, 256), ('player look surface S2', 64, 256), ('player look surface S3', 192, 320),
        ('player look surface S4', 96, 220), ('player look surface S5', 128, 128), ('player hit surface', 128, 256)]
surf += [('enemy %d hit surface' % i, 128, 256) for i in range(8)]
lead = [(128, 256), (192, 192), (192, 320), (256, 256), (320, 320), (192, 512), (96, 160), (96, 220), (128, 256), (256, 512)]
surf += [('lead look surface %d' % i, w, h) for i, (w, h) in enumerate(lead)]
surf += [('slot look surface %d' % i, 128, 256) for i in range(14)]
for nm, w, h in surf:
    for t in (1, 2):
        L.add('surface', w, h, '%s texture %d' % (nm, t), '-', 'white=1', fmt='argb32')
L.add('rotor', 64, 64, 'spinning mount and spinning barrel')
for i in range(55):
    L.add('carpart', 64, 64, 'car part %d (family %d)' % (i, i // 5), '-', 'model=%d' % (i // 5))
L.add('carpart', 128, 128, 'car model 34 frame', '-', 'model=34')
for a in range(8):
    for b in range(5):
        L.add('mountdamage', 128, 256, 'damage part of mount type %d, level %d' % (a + 1, b), '-', 'type=%d;level=%d' % (a + 1, b), size='stated', fmt='argb32')
for nm in ['player overlay surface'] + ['enemy %d overlay surface' % i for i in range(8)]:
    for t in (1, 2):
        L.add('surface', 128, 256, '%s texture %d' % (nm, t), '-', 'white=0', fmt='argb32')
L.add('carpart', 128, 256, 'car model 38 top', '-', 'model=38')
L.add('carpart', 128, 256, 'car model 70 top', '-', 'model=70')
for i in range(4):
    L.add('carpart', 64, 256, 'car model 64 top frame %d' % i, '-', 'model=64')
for i in range(4):
    L.add('carpart', 128, 256, 'car model 98 damage texture %d' % i, '-', 'model=98')
for wpn in (4, 5, 6, 65, 2, 7):
    L.add('weapon', 64, 128, 'car model 98 seat 1 weapon %d look' % wpn, 'W%d' % wpn)
L.add('carpart', 128, 256, 'car model 74 special look', '-', 'model=74')
L.add('sign', 128, 64, 'car model 34 seat sign', '34')
L.add('carpart', 256, 256, 'car model 29 top', '-', 'model=29')
for i in range(4):
    L.add('carpart', 320, 320, 'car model 100 body part, damage level %d' % i, '-', 'model=100')
for i in range(4):
    L.add('carpart', 320, 320, 'car model 100 top part, damage level %d' % i, '-', 'model=100')
L.add('carpart', 320, 320, 'car model 100 wreck top', '-', 'model=100')
for i in range(6):
    L.add('carpart', 128, 128, 'arms of model 100 and beam emitters of model 102, look %d' % i, '-', 'model=102')
L.add('carpart', 128, 128, 'car model 100 core', '-', 'model=100')
for i in range(5):
    L.add('carpart', 320, 320, 'car model 101 top, damage level %d' % i, '-', 'model=101')
for i in range(4):
    L.add('carpart', 192, 320, 'model overlay %d' % i, '-', 'model=69')
L.add('carpart', 128, 128, 'car model 103 top layer at seat 1', '-', 'model=103')
L.add('carpart', 128, 128, 'car model 103 top layer at seat 2', '-', 'model=103')
L.add('shadow', 128, 256, 'shadow of car model 103', '-', 'shape=car')
L.add('shadow', 128, 256, 'shadow of car models 80-84', '-', 'shape=car')
L.add('shadow', 128, 256, 'shadow of car models 90-97', '-', 'shape=car')
for i in range(48):
    if 18 <= i <= 22:
        continue
    L.add('phase', 128, 256, 'phase look %d' % i, '-', 'index=%d' % i)
L.add('carpart', 128, 128, 'car model 106 part', '-', 'model=106')
L.add('carpart', 320, 320, 'car model 107 model overlay', '-', 'model=107')
L.add('flash', 128, 128, 'car model 107 flash')
L.add('shadow', 320, 320, 'shadow of car model 107', '-', 'shape=car')

# 12d HUD and tutorial
L = Loader('LoadHudTextures', 'InitDrivingTextures')
# Sizes of the HUD pictures are chosen to fit the HUD's layout at 1280 x 800
# (the base edition's half-size pictures keep the same screen share): the crew
# column (faces 0.055 / 0.3 + 0.2 x seat, with the weapon icon, item icon, key
# label and class tile at the face's corners and the health bar at its left),
# the hull gauge at (0.051, 0.125) under the money row (0.018, 0.03), the boss
# gauges at the right edge (x 0.925 / 0.965, y 0.475 / 0.815), the route signs
# at x 0.33 / 0.67 and the banner's line-up around the screen's middle.
# Portraits: one face per character (variant 1 a little changed), more hurt
# from quarter 0 to quarter 3.
for i in range(149):
    if i == 148:
        L.add('portrait', 96, 96, 'HUD dead or empty seat face', '-', 'dead=1')
    elif i >= 144:
        L.add('portrait', 96, 96, 'HUD face of character 0 in car model 105, quarter %d' % (i - 144), '-',
              'char=0;variant=2;hurt=%d' % (i - 144))
    else:
        c, v, k = i // 8, (i // 4) % 2, i % 4
        L.add('portrait', 96, 96, 'HUD face of character %d, variant %d, quarter %d' % (c, v, k), '-',
              'char=%d;variant=%d;hurt=%d' % (c, v, k))
for i in (151, 152, 153, 154, 155):
    L.add('faceflash', 96, 96, 'HUD face hit flash frame %d' % (i - 151), '-', 'frame=%d' % (i - 151))
L.add('portrait', 96, 96, 'HUD face of the car model 68 driver', '-', 'char=18;variant=0;hurt=0;helmet=1')
L.add('portrait', 96, 96, 'HUD face of the car model 69 driver', '-', 'char=19;variant=0;hurt=0;helmet=1')
L.add('hud', 8, 92, 'HUD crew health bar fill', '-', 'part=barfill')
L.add('hud', 12, 100, 'HUD crew health bar frame', '-', 'part=barframe')
for d in range(10):
    L.add('digit', 12, 24, 'HUD money digit %d (set A)' % d, str(d), 'set=0')
    L.add('digit', 12, 20, 'HUD hull percentage digit %d (set B)' % d, str(d), 'set=1')
hud = (
    (12, 20, 'HUD percent sign after a hull percentage', '%', 'part=percent'),
    (20, 20, 'HUD money icon', '$', 'part=money'),
    (192, 64, 'HUD launch stock panel of car model 35', '-', 'part=launch;model=35'),
    (192, 64, 'HUD launch stock panel of car model 108', '-', 'part=launch;model=108'),
    (80, 64, 'HUD run kill counter badge', '-', 'part=kills'),
    (288, 320, 'HUD model 99 loot grid frame, items available', 'LOOT', 'part=lootgrid;live=1'),
    (288, 320, 'HUD model 99 loot grid frame, no items', 'NO LOOT', 'part=lootgrid;live=0'),
    (96, 96, 'HUD model 99 destroyed zone burst', '-', 'part=zoneburst'),
    (1280, 800, 'HUD boss gauge panel (full-screen overlay, panel at the right edge)', 'BOSS', 'part=bosspanel'),
    (32, 240, 'HUD boss gauge back', '-', 'part=gaugeback'),
    (24, 232, 'HUD boss gauge fill', '-', 'part=gaugefill'),
    (24, 232, 'HUD boss gauge fill while it drops', '-', 'part=gaugedrop'),
    (32, 240, 'HUD boss gauge cover of car models 28 and 32', '-', 'part=gaugecover'),
    (1280, 800, 'HUD car model 30 shield overlay over the boss gauges', 'SHIELD', 'part=shield'),
)
for w, h, what, label, params in hud:
    L.add('hud', w, h, what, label, params)
for i, t in enumerate(('DRIVER', 'LIGHT GUN', 'NO WEAPON', 'HEAVY GUN', 'ITEM', 'TURRET')):
    L.add('classtile', 40, 40, 'crew class tile: ' + t.lower(), '-', 'class=%d' % i)
for i in range(4):
    L.add('keylabel', 32, 32, 'seat %d keyboard label' % i, str(i + 1), 'pad=0')
for i, b in enumerate('ABXY'):
    L.add('keylabel', 32, 32, 'seat %d game pad label' % i, b, 'pad=1')
for i in range(8, 53):
    if i < 24:
        what, group = 'weapon icon %d' % (i - 8), 'light' if i < 16 else 'heavy'
    elif i < 45:
        what, group = 'second item icon %d' % (i - 24), 'item'
    else:
        what, group = 'special weapon icon %d' % (i - 45), 'special'
    L.add('hudicon', 48, 48, 'HUD icon %d: %s' % (i, what), '%d' % i, 'group=%s;index=%d' % (group, i))
L.add('hullgauge', 124, 124, 'hull gauge back: the car from above', '-', 'part=back')
for z in range(4):
    L.add('hullgauge', 56, 56, 'hull gauge zone %d fill' % z, '-', 'part=zone;zone=%d' % z)
L.add('hullgauge', 124, 124, 'hull gauge cover: the car outline', '-', 'part=cover')
route_kinds = ('special encounter', 'boss car', 'gyrocopter', 'pedestrians', 'junk', 'suicide bombers', 'motorbikes',
               'oil', 'pot-holes', 'rocket soldiers', 'trucks', 're-rolled: unknown', 'car wave of kind 15',
               'car wave of kind 14', 'car wave of kind 16')
for i in range(15):
    L.add('routeicon', 40, 40, 'route sign icon %d: %s' % (i, route_kinds[i]), '-', 'index=%d' % i)
L.add('routeboard', 416, 192, 'route sign left board', '-', 'side=0')
L.add('routeboard', 416, 192, 'route sign right board', '-', 'side=1')
L.add('routeboard', 448, 64, 'route sign hint: click a sign', 'CLICK A SIGN TO PICK YOUR ROAD', 'side=4')
L.add('routeboard', 416, 192, 'single route sign while the stops are hidden', 'ROAD AHEAD', 'side=2')
L.add('routeboard', 416, 192, 'single route sign after a won special run', 'TO THE END', 'side=3')
stops = (('SLOT!', 'slot'), ('R.R.!', 'roulette')) + tuple(('SHOP!', 'shop%d' % v) for v in range(8)) + \
        (('LAB!', 'lab'), ('LAB!', 'labfull'), ('W.S!', 'ws'), ('S.W.!', 'sw'), ('!@#$', 'reroll'))
for label, look in stops:
    L.add('stoppicture', 192, 160, 'route sign stop picture %s (%s)' % (label, look), label, 'look=' + look)
# The encounter banner's pictures. Crew groups start at 3, 32, 61, 90 (and 0 for
# other models), and 189 / 218 for the two special drivers: group + face index
# (0-19) the faces, + 20 the title, + 21..26 the line-up car (drawn with its
# top-left corner at (0.25, 0.2) over the faces, which show through its
# windows), + 27 and + 28 the two own-picture cars of the group.
# The own pictures of single opponents (index: is it a boss, its label).
# Each names the opponent (its driver where the car has a named one) and,
# after a '|', says in a line what it does.
BOSS_NAMES = {27: 'THE SAW GROUPIES', 28: 'THE TANK GROUPIES', 29: 'THE ROAD TRAIN', 30: 'THE SPACE GROUPIE',
              31: 'THE BRAIN GROUPIE', 32: 'THE LANDCRUISER GROUPIES', 33: 'PELLA5', 34: 'THE IRON COFFIN',
              35: 'THE CLOWNS', 106: 'BIG MAMA|Calls in escort cars', 107: 'WORMY',
              108: 'THE SLEAZY RIDERS|Sends in riders from its stock', 109: 'FAILED QUILLO'}
SPECIAL_NAMES = {36: 'RIGIDICK|A named driver of the early stages', 37: 'DILDORA|Her crew blow up as they die', 38: 'MYSTERY VAN|Scotty Dooch and the kids',
                 39: 'CHUCK BORIS|A named driver of the early stages', 40: 'COMMANDATOR|A named driver of the early stages', 41: 'KINKY WINKY AND CO|The crew go down with the car',
                 42: 'ASSHOLOFF|A named driver of the early stages', 43: 'MAX MEL|A named driver of the early stages', 44: 'SHOTGUN WAGON|Three shotgun gunners',
                 45: 'SNIPER CAR|Three heavy rifles', 46: 'BRAWLER CAR|Three crew strike cars alongside',
                 47: 'ARMORED BRAWLER|Armored seats, three strikers',
                 48: 'TURRET CRUISER|A cannon crew and a cannon turret',
                 49: 'BUZZSAW CRUISER|A saw turret and a grinder', 50: 'ARMORED GUNNER|Armored seats, machine guns',
                 51: 'FLAME WAGON|Three flame throwers'}
BANNER_OWN_PICTURES = {137: (0, 'SPECIAL CARS')}
for k, m in enumerate(range(27, 36)):
    BANNER_OWN_PICTURES[138 + k] = (1, BOSS_NAMES[m])
for k, m in enumerate(range(106, 110)):
    BANNER_OWN_PICTURES[147 + k] = (1, BOSS_NAMES[m])
BANNER_OWN_PICTURES[151] = (0, 'SPECIAL ENCOUNTER')
for k, m in enumerate((36, 37, 38, 39, 40, 41, 43, 42)):
    BANNER_OWN_PICTURES[152 + k] = (0, SPECIAL_NAMES[m])
for k, m in enumerate(range(44, 52)):
    BANNER_OWN_PICTURES[160 + k] = (0, SPECIAL_NAMES[m])
BANNER_OWN_PICTURES[168] = (0, 'ESCORT CAR|Sent in by the bosses')
BANNER_OWN_PICTURES[169] = (0, 'LOOT CAR')
for k, name in enumerate(('PHRED FELCH', 'PRIZE PIG', 'MECHA COP', 'V666')):
    BANNER_OWN_PICTURES[174 + k] = (0, name + '|A special run')
BANNER_OWN_PICTURES[178] = (0, 'BRUTAL NICK|In his muscle car')
BANNER_OWN_PICTURES[179] = (0, 'QUILLO|In the training car')
# The car each single opponent's own picture shows: the model the banner shows
# that picture for, drawn from above in the colour and body of its road sprite,
# so the card shows the car its words name. The pack's picture (137) and the
# special encounter's (151) stand for several models and show a car of none.
BANNER_PICTURE_MODELS = {178: 6, 179: 75, 168: 98, 169: 99}
for k in range(9):
    BANNER_PICTURE_MODELS[138 + k] = 27 + k
for k in range(4):
    BANNER_PICTURE_MODELS[147 + k] = 106 + k
    BANNER_PICTURE_MODELS[174 + k] = 100 + k
for k, m in enumerate((36, 37, 38, 39, 40, 41, 43, 42)):
    BANNER_PICTURE_MODELS[152 + k] = m
for k in range(8):
    BANNER_PICTURE_MODELS[160 + k] = 44 + k
def banner_picture_params(i, boss):
    params = 'part=boss;index=%d;boss=%d' % (i, boss)
    return params + (';model=%d' % BANNER_PICTURE_MODELS[i] if i in BANNER_PICTURE_MODELS else '')
# The banner's title over a crew line-up: the gang whose members ride in the
# group's cars, by the names the victims list gives them (the crews of
# characters 20, 18, 21 and 19, and the special drivers 34 and 35).
GROUP_TITLES = {3: 'EASTMORON BAPTISTS', 32: 'ROUTE 666 PATROL', 61: 'ARYAN ROADKILLERS', 90: 'TRAILER PARK PATROL',
                189: 'FURENDS', 218: 'ALIENS'}
def banner_row(i):
    if i == 0:
        return ('versus', 64, 32, 'banner name box', '-', 'part=box')
    if i in (1, 2):
        return ('versus', 512, 64, 'banner prompt (%s)' % ('keyboard' if i == 1 else 'game pad'),
                'HOLD SPACE: SLOW MOTION' if i == 1 else 'HOLD THE PAD BUTTON: SLOW MOTION', 'part=prompt')
    if i == 20:
        return ('versus', 512, 72, 'banner title of the other cars\' crews', 'ROAD GANG', 'part=title;hue=0')
    if i == 21:
        return ('versus', 640, 320, 'banner line-up car of the other cars', '-', 'part=lineup;hue=0;model=0')
    if 119 <= i <= 136:
        return ('versus', 88, 112, 'banner weapon badge %d' % (i - 119), 'W%d' % (i - 119), 'part=badge;index=%d' % (i - 119))
    if 137 <= i <= 179 and not 170 <= i <= 173:
        boss, label = BANNER_OWN_PICTURES[i]
        return ('versus', 640, 400, 'banner picture %d: %s' % (i, label.split('|')[0].lower()), label,
                banner_picture_params(i, boss))
    if 170 <= i <= 173:
        return ('versus', 640, 400, 'banner group picture %d' % (i - 170), 'A PACK OF CARS', 'part=pack;index=%d' % (i - 170))
    if 180 <= i <= 187:
        return ('versus', 88, 112, 'banner face of a special weapon holder %d' % (i - 180), '-', 'part=face;seed=%d;special=1' % i)
    if i == 188:
        return ('versus', 640, 400, 'banner picture of character 33', 'LONE DRIVER', 'part=boss;index=188;boss=1')
    for g, name in ((218, 'driver 35'), (189, 'driver 34'), (90, 'gang 4'), (61, 'gang 3'), (32, 'gang 2'), (3, 'gang 1')):
        if g <= i <= g + 28:
            k = i - g
            hue = {3: 20, 32: 120, 61: 200, 90: 280, 189: 50, 218: 330}[g]
            if k < 20:
                return ('versus', 88, 112, 'banner face %d of %s' % (k, name), '-', 'part=face;seed=%d;woman=%d' % (i, int(10 <= k <= 14)))
            if k == 20:
                return ('versus', 512, 72, 'banner title of %s' % name, GROUP_TITLES[g], 'part=title;hue=%d' % hue)
            if k <= 26:
                return ('versus', 640, 320, 'banner line-up car %d of %s' % (k - 21, name), '-', 'part=lineup;hue=%d;model=%d' % (hue, k))
            return ('versus', 640, 320, 'banner own car picture %d of %s' % (k - 27, name), '-', 'part=car;hue=%d;model=%d' % (hue, k))
    return ('versus', 88, 112, 'banner face %d' % i, '-', 'part=face;seed=%d' % i)
for i in range(247):
    kind, w, h, what, label, params = banner_row(i)
    L.add(kind, w, h, what, label, params)
L.add('versus', 640, 400, 'named banner picture 1 (car model 40 on odd stages)', 'VADEV EVORAV', 'part=boss;index=247;boss=1;model=40')
L.add('versus', 640, 400, 'named banner picture 2 (car model 39 on odd stages)', 'VELMARO', 'part=boss;index=248;boss=1;model=39')
# The tutorial's step pictures: what each step of the lesson asks, in a corner
# of the road or the shop (drawn at twice their size).
TUTORIAL_STEPS = [
    'Welcome aboard!|Listen to your driver', 'Steer with|W A S D', 'An enemy car|is coming',
    'Watch the enemy|car ahead', 'Get ready|to ram it', 'Ram the enemy|car with yours', 'Ramming hurts|both cars',
    'Destroy the|enemy car', 'Stage over!|Next stop: the shop', 'Drag the upgrade|onto your car',
    'Back on the road|Good luck', 'Another enemy|car ahead', 'Ram it and push|it off the road',
    'Destroy the|enemy car', 'Stage over!|Shop again', 'Drag the passenger|onto a free seat', 'Your car is|damaged',
    'Repairs are|car services', 'Drag the repair|onto your car', 'Buy the repair|for your car',
    "Drag the driver's gun|onto your card", 'Seat modules|help your crew', 'Drag a module|onto your seat',
    'Crew members can|change seats', 'Drag a crew card|onto another seat',
    'Move yourself and|the gun to a side seat', 'Back on the road|Wait for the enemy', 'Side seats|shoot sideways',
    'Aim at the|enemy car', 'Destroy the|enemy car', 'Well done!|Stage won', 'Drive on to|the next shop',
    'A new passenger|wants a ride', 'Drag the passenger|onto a seat', 'Now the|weapons',
    'Primary weapons|are on the shelf', 'Drag the weapon|onto a gunner', 'Second weapons|are on the shelf',
    'Drag both onto|your gunners', 'Buy both|second weapons', 'Give every crew|member a module', 'Back on|the road',
    'Second weapons|have specials', 'Use a seat|special now', 'Specials cost|money', 'Wrecked cars|pay money',
    'The repair kit|mends the car', 'Switch the repair|special on', 'The hull is|being mended',
    'Now switch|it off again', 'Switch the repair|special off', 'Enemies come|from behind too',
    'Watch the top|of the road', 'An enemy car|is coming', 'Wait for it|to arrive', 'A spare weapon|for a gunner',
    'Use everything|you learned', 'Destroy the|enemy car', 'Lesson over|Well driven!', 'The road is|yours now',
    'Good luck|on the road',
]
assert len(TUTORIAL_STEPS) == 61
# Steps 8 and 14 show at the stop after a stage whether its enemy car was
# wrecked or got away, so they say the stage is over, not that it was won.
# Each step picture touches the corner its screen draws it at, at twice its
# size in the extended edition and its own in the base one; its plate takes
# only the part of it (fractions of the picture: left, top, right, bottom) where
# that screen draws no control, the rest left clear: `plate` for the extended
# edition, `baseplate` for the base edition's half-size share.
ROAD_EARLY = (416, 96, 'plate=0.2,0.02,0.492,0.98;baseplate=0.4,0.04,0.985,0.96')
SHOP_RIGHT = (288, 144, 'plate=0.5,0.528,0.989,0.986;baseplate=0.022,0.056,0.978,0.972')
SHOP_LEFT = (256, 96, 'plate=0.0125,0.24,0.92,0.98;baseplate=0,0,1,1')
ROAD_LATE = (240, 92, 'plate=0.22,0,1,1;baseplate=0,0,1,1')
TUTORIAL_STEP_SHAPES = {
    # Drawn at the road's bottom-left and at the shop's bottom-right while its
    # undo and back buttons show: the plate above the buttons in the shop, and
    # above the fork hint on the road.
    8: (576, 240, 'plate=0.644,0.513,0.978,0.73;baseplate=0.289,0.027,0.978,0.46'),
    # Drawn at the road's and the shop's bottom-left: below the shop's seat
    # column, left of its counter, right of the road's crew column.
    14: (416, 96, 'plate=0.2,0.24,0.492,0.98;baseplate=0.4,0.04,0.985,0.96'),
    41: (256, 96, ''),  # never drawn: the road takes over from the shop at 42
}
for i in (0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 27, 28, 29, 30, 31):
    TUTORIAL_STEP_SHAPES[i] = ROAD_EARLY
for i in (9,) + tuple(range(16, 26)):
    TUTORIAL_STEP_SHAPES[i] = SHOP_RIGHT
for i in (15, 26) + tuple(range(32, 41)):
    TUTORIAL_STEP_SHAPES[i] = SHOP_LEFT
for i in range(42, 61):
    TUTORIAL_STEP_SHAPES[i] = ROAD_LATE
for i in range(61):
    w, h, plates = TUTORIAL_STEP_SHAPES[i]
    L.add('panel', w, h, 'tutorial step %d picture' % i, TUTORIAL_STEPS[i],
          'style=tutorial;step=%d' % i + (';' + plates if plates else ''))

# 12e effects
L = Loader('LoadEffectTextures', 'InitDrivingTextures')
# Pictures per effect set, and the sets whose second half are light frames.
SET_SIZE = [8, 8, 4, 8, 4, 8, 8, 8, 8, 8, 8, 4, 8, 6, 4, 8, 4, 4,
            8, 8, 4, 8, 5, 8, 8, 5, 18, 7, 4, 9, 5, 6, 8, 16, 4]
LIGHT_HALF = {0, 1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 18, 19, 21, 23, 24, 26, 33}
order = []
for i in range(8):
    order += [(0, i), (1, i)]
for s_ in (2, 3, 4, 5):
    order += [(s_, i) for i in range(SET_SIZE[s_])]
for i in range(8):
    order += [(6, i), (7, i), (8, i)]
for s_ in range(9, 16):
    order += [(s_, i) for i in range(SET_SIZE[s_])]
for i in range(4):
    order += [(16, i), (17, i)]
for s_ in range(18, 35):
    order += [(s_, i) for i in range(SET_SIZE[s_])]
assert len(order) == 249
for s_, i in order:
    n = SET_SIZE[s_]
    if s_ in LIGHT_HALF:
        half = n // 2
        light = i >= half
        what = 'effect set %d %s frame %d' % (s_, 'light' if light else 'animation', i % half)
        params = 'set=%d;frame=%d;frames=%d;light=%d' % (s_, i % half, half, int(light))
    elif s_ in (29, 32):
        what = 'effect set %d %s %d' % (s_, 'debris part' if s_ == 29 else 'shard', i)
        params = 'set=%d;frame=%d;frames=%d;piece=1' % (s_, i, n)
    else:
        what = 'effect set %d frame %d' % (s_, i)
        params = 'set=%d;frame=%d;frames=%d' % (s_, i, n)
    L.add('effect', 64, 64, what, '-', params)
L = Loader('LoadTyreTrackTextures', 'InitDrivingTextures')
L.add('track', 32, 64, 'tyre track, first look', '-', 'index=0')
L.add('track', 32, 64, 'tyre track, second look', '-', 'index=1')
L = Loader('LoadBloodTextures', 'InitDrivingTextures')
for i in range(13):
    L.add('blood', 64, 64, 'blood picture %d' % i, '-', 'index=%d' % i)
L = Loader('LoadBulletTextures', 'InitDrivingTextures')
for i in range(81):
    # Projectiles and their glow twins alternate; which 11 of the 92
    # registrations are empty is not fixed, so the pictures are numbered only.
    L.add('bullet', 16, 32, 'projectile or glow picture %d' % i, '-', 'index=%d;glow=%d' % (i, i % 2))
L = Loader('LoadDustTextures', 'InitDrivingTextures')
for i in range(8):
    for s in 'ABC':
        L.add('dust', 64, 64, 'dust %s frame %d' % (s, i), '-', 'frame=%d' % i)

# 13..19 screens
L = Loader('LoadPictureSequenceTextures')
# Drawn from the top-left corner with the continue prompt blinking in the
# bottom-right corner: each page says what it is, and keeps that corner clear.
PAGE_TITLES = ('CONTROLS', 'THE ROAD TRIP', 'YOUR CREW', 'STOPS ON THE ROAD', 'FORKS IN THE ROAD',
               'CONTROLS: GAME PAD', 'ARCADE CONTROLS', 'ARCADE CONTROLS: GAME PAD', 'TRAINING CAR CONTROLS',
               'TRAINING: THE ROAD', 'TRAINING: YOUR CREW', 'TRAINING: STOPS', 'TRAINING: FORKS',
               'ARCADE CONTROLS', 'CONTROLS: GAME PAD', 'TRAINING CAR CONTROLS')
for i in range(16):
    L.add('page', *FULL, 'picture sequence page %d' % i, PAGE_TITLES[i], 'page=%d' % i)
L = Loader('LoadCarSelectionTextures')
car_of_type = [0, 6, 8, 10, 12] + [17] * 5 + list(range(56, 68)) + [68] * 3 + list(range(69, 76)) + [104, 105]
# The preview at the screen's centre, clear of the arrows at y 0.11 and the
# Start button at (0.875, 0.925); the finished badge is drawn where the preview
# is, so it has the preview's size and marks only its top-right corner.
# Each preview names its car and says in a line what it is ('|' between).
CAR_NAMES = ('FAMILY SEDAN|The car every trip can start with', 'MUSCLE CAR|Won from the saw groupies',
             'ARMORED TRUCK|Won from the groupie from outer space', 'ROCKET CAR|Won from a tank groupie',
             'HARVESTER|Won by taking Pella5 apart', 'RPG TURRET CAR|Its turret fires rockets',
             'CANNON TURRET CAR|Its turret is a machine cannon', 'GUN TURRET CAR|Its turret is a machine gun',
             'SAW TURRET CAR|Its turret swings a saw', 'GUNSHIP|Its turret guns fire to the side',
             'AMBULANCE|The patient\'s car: heals its crew', 'STREET CRUISER|The street worker\'s car',
             'HEARSE|The metal head\'s car, armored seats', 'PUNK VAN|The punk\'s car: reshuffles seat modules',
             'RAGE WAGON|The rager\'s car', 'GOTH COUPE|The goth\'s car',
             'SAUCER CAR|The alien\'s car, with a turret seat', 'JALOPY|The hobo\'s car, armored seats',
             'HORSE TRAILER|The horse\'s ride', 'WRESTLING RIG|The wrestler\'s car',
             'DUNGEON VAN|The gimp\'s car', 'ARMY JEEP|The veteran\'s car',
             'HEAVY TANK|Tank run: a heavy gunner aboard', 'MACHINE GUN TANK|Tank run: a machine gunner aboard',
             'FLAME TANK|Tank run: a flame thrower aboard', 'MECHA VRELL|Walks the road with a spread gun',
             'FLOWER BUS|The hippie\'s bus, under a roof', 'WAR RIG|The road warrior\'s car',
             'BLACK COUPE|The emo\'s car', 'LOG TRUCK|The bear\'s truck',
             'SHIELD CAR|Its shield costs money while held', 'TRAINING CAR|Learn the road with Quillo',
             'PICKUP TRUCK|Always in the garage', 'ARMORED VAN|Armored seats guard the crew')
assert len(CAR_NAMES) == 34
for t in range(34):
    L.add('carpreview', 448, 384, 'car selection preview of car type %d' % t, CAR_NAMES[t], 'model=%d' % car_of_type[t])
L.add('carpreview', 448, 384, 'car selection locked preview', 'LOCKED', 'model=-1')
L.add('icon', 448, 384, 'car selection finished badge', 'FINISHED', 'style=finished')
L.add('button', 256, 64, 'car selection start button', 'START')
L.add('arrow', 64, 64, 'car selection right arrow', '-', 'dir=1')
L.add('arrow', 64, 64, 'car selection left arrow', '-', 'dir=-1')
L = Loader('LoadModeSelectionTextures')
# The mode picture at (0.340664, 0.699704), Go at (0.849989, 0.956875); the
# foreground frame is drawn last, so it keeps off both.
MODE_NAMES = ('EASY', 'MEDIUM', 'HARD', 'ARCADE MEDIUM', 'ARCADE HARD', 'ENDURANCE MEDIUM', 'ENDURANCE HARD',
              'TURBO MEDIUM', 'TURBO HARD', 'ARCADE TURBO MEDIUM', 'ARCADE TURBO HARD', 'BOSS MODE', 'RANDOM')
# The hints at the right of the mode picture, above Go: how the mode changes
# (the direction keys, the wheel or a click on the picture), and what opens a
# locked mode (each NEW GAME MODE perk bought opens the next locked one).
L.add('backdrop', *FULL, 'mode selection background',
      'CHOOSE YOUR GAME MODE|LEFT / RIGHT or a click on|the picture: the next mode.|GO or ENTER: start the trip.|'
      'A locked mode opens with the|NEW GAME MODE perk, bought in|the perk shop before a trip.',
      'style=modes;hint=0.56,0.16,0.93,0.5')
L.add('frame', *FULL, 'mode selection foreground overlay', '-', 'style=modes')
for m in (0, 1, 2, 3, 4, 5, 6):
    L.add('card', 384, 256, 'mode %d picture' % m, MODE_NAMES[m], 'mode=%d' % m)
L.add('button', 256, 64, 'mode selection go button', 'GO')
for m in (11, 12, 7, 8, 9, 10):
    L.add('card', 384, 256, 'mode %d picture' % m, MODE_NAMES[m], 'mode=%d' % m)
L.add('lock', 384, 256, 'mode lock overlay', '-', 'style=mode')
SHOP_LESSON_TITLES = ('OPEN THE PASSENGERS', 'HIRE A PASSENGER', 'ARM YOUR CREW', 'REPAIR THE CAR',
                      'FIT A SEAT MODULE', 'READY TO ROLL')
L = Loader('LoadShopTextures')
# The shop's title sits high on its background, above the shelf panel, the
# services and the seat-module offers.
for t in ('ALL', 'MENU', 'CREW UPGRADES', 'CAR UPGRADES', 'PRIMARY WEAPONS', 'SECOND WEAPONS', 'PASSENGERS', 'SEAT MODULES'):
    L.add('backdrop', *FULL, 'shop background: ' + t.lower(), 'SHOP: ' + t, 'style=shop')
# The badge marks a corner of a tab, a shelf icon or the offered passenger's card.
L.add('icon', 40, 40, 'shop premium badge', 'P')
L.add('panel', 320, 128, 'shop passenger offer hint', 'NEW FACE ON OFFER', 'style=offerhint')
# The six tabs stand 0.109 of the screen apart on one row: each narrower than
# its step, the long names on two lines ('|' breaks the line).
for t, label in (('SEAT MODULES', 'SEAT|MODULES'), ('CREW', 'CREW'), ('CAR', 'CAR'), ('PRIMARY', 'PRIMARY'),
                 ('SECOND', 'SECOND'), ('PASSENGERS', 'HIRE &|HEAL')):
    L.add('button', 128, 64, 'shop category tab ' + t.lower(), label)
L.add('button', 192, 64, 'shop category tab show all', 'SHOW ALL')
# The counter panel sits between the car view and the offered passenger's
# card, the money written in it; the shelf panel frames the 3 x 3 shelf grid
# under the title.
L.add('panel', 384, 200, 'shop counter panel', 'COUNTER')
L.add('panel', 424, 416, 'shop shelf panel', 'SHELF')
# The undo button stands just above the back button.
L.add('button', 128, 48, 'shop undo button', 'UNDO')
# The icon table: items, services and modules on 96-pixel tiles; the card's
# small parts at the size of their places: the car badge beside the car
# picture, the back button under the undo button, the stat pips 0.011 of the
# screen apart in rows 0.03 apart, the trait marks one per row, and the offered
# passenger's trait panel holding its four rows.
SHOP_ICON_SIZES = {26: (48, 48), 79: (112, 48), 80: (12, 12), 81: (20, 20), 82: (20, 20), 83: (64, 112)}
for i in range(145):
    w, h = SHOP_ICON_SIZES.get(i, (96, 96))
    L.add('shopicon', w, h, 'shop icon table entry %d' % i, 'MENU' if i == 79 else '-', 'entry=%d' % i)
# The lesson's pictures are drawn centred on the screen: each is clear at the
# top and holds its words on a plate in its lower part, which falls on the
# screen below the category tabs and above the counter panel; the overlay of
# steps 1..4 rims that plate.
for i in range(6):
    L.add('panel', 512, 384, 'shop first visit lesson %d' % i, SHOP_LESSON_TITLES[i], 'style=lesson;step=%d' % i)
for i in range(4):
    L.add('panel', 512, 384, 'shop return lesson %d' % i, 'BACK TO THE MENU', 'style=lesson;step=%d' % (6 + i))
L.add('panel', 512, 384, 'shop return lesson drawn in the first slot', 'BACK TO THE MENU', 'style=lesson;step=6')
for i in range(4):
    L.add('frame', 512, 384, 'shop lesson overlay %d' % (i + 1), '-', 'style=lesson')
# Drawn where the seat's card would be.
L.add('panel', 96, 96, 'shop no-seat plate', 'NO SEAT')
# The tutorial trip's leave button stands where the back button stands.
L.add('button', 160, 48, 'shop tutorial leave button', 'LEAVE')
L.add('button', 192, 64, 'shop leave button', 'LEAVE SHOP')
L = Loader('LoadPictureScreenTextures')
# The prompt blinks in the bottom-right corner of many screens; the frame is
# drawn centred over the whole screen (also under the pause panel).
L.add('panel', 320, 48, 'continue prompt', 'CLICK OR PRESS A KEY', 'style=prompt')
L.add('frame', *FULL, 'picture screen frame', '-', 'style=screen')
# The new-passenger picture is drawn centred over the shop inside the frame,
# clear of the prompt's corner: a card that says who joins the crew.
for c in range(1, 17):
    L.add('newpassenger', 640, 480, 'passenger picture of character %d' % c, CHARACTER_NAMES[c],
          'hue=%d;seed=%d' % (c * 21 % 360, c))
L = Loader('LoadPictureScreen11Textures')
# Drawn centred over the road inside the frame, clear of the prompt's corner:
# how far the trip has come, in words and on a strip of road.
MILESTONES = ('A QUARTER OF THE WAY', 'HALF WAY THERE', 'THREE QUARTERS DONE')
for i in range(3):
    L.add('milestone', 800, 480, 'milestone picture %d' % i, MILESTONES[i], 'quarter=%d' % (i + 1))
L = Loader('LoadObituaryTextures')
# Drawn centred with the name and the obituary lines written below it from y
# 0.805 to about 0.9: a framed portrait with a mourning band, its words inside
# the photograph, and under it a dark plate on which those lines are written,
# so that they read over the road and the player's car (which drives there),
# and which hides the road's blinking sign hint at 0.9. Wide enough for the
# longest name (32 letters of the pixel font), clear of the prompt's corner;
# see-through between photo and plate.
for c in range(18):
    L.add('obituary', 576, 704, 'obituary portrait of character %d' % c, 'R.I.P.',
          'hue=%d;seed=%d' % (c * 20 % 360, c + 100))

# 20 road objects: BuildCarModelDecks takes no row itself and runs their loaders
Loader('BuildCarModelDecks')
L = Loader('Moto::LoadTextures', 'BuildCarModelDecks')
L.add('moto', 64, 128, 'motorbike body')
L.add('shadow', 64, 128, 'motorbike shadow', '-', 'shape=car')
L = Loader('Junk::LoadTextures', 'BuildCarModelDecks')
for i in range(30):  # body and shadow of each look
    L.add('junk', 64, 64, 'road junk look %d' % i, '-', 'index=%d' % i)
    L.add('shadow', 64, 64, 'road junk look %d shadow' % i)
L = Loader('Truck::LoadTextures', 'BuildCarModelDecks')
for i in range(14):
    L.add('car', 192, 384, 'truck look %d' % i, 'TRUCK %d' % i, 'model=200;level=0')
L.add('car', 192, 384, 'turret truck (look 14)', 'TURRET', 'model=200;level=0')
L.add('car', 192, 384, 'parked truck (look 15)', 'PARKED', 'model=200;level=1')
for i in range(16, 20):
    L.add('car', 192, 384, 'truck look %d that shots pass' % i, 'OPEN %d' % i, 'model=200;level=2')
L.add('carpart', 192, 128, 'extra part of truck looks 16-19', '-', 'model=200')
L.add('shadow', 192, 384, 'truck shadow', '-', 'shape=car')
L.add('shadow', 192, 384, 'parked truck shadow', '-', 'shape=car')
L.add('turret', 96, 96, 'turret truck turret', '-', 'set=0;index=4')
L.add('wheel', 32, 64, 'turret truck wheel')
L = Loader('Oil::LoadTextures', 'BuildCarModelDecks')
for i in range(4):
    L.add('oil', 128, 128, 'oil slick %d' % i)
L = Loader('Pedestrian::LoadTextures', 'BuildCarModelDecks')
for look in range(5):
    for f, (what, pose) in enumerate((('standing', 0), ('walking 1', 12), ('walking 2', 13),
                                      ('dying 1', 10), ('dying 2', 10), ('dying 3', 46))):
        L.add('crew', 64, 64, 'pedestrian look %d %s' % (look, what), '-', 'char=%d;pose=%d' % (40 + look, pose))
L.add('shadow', 64, 64, 'pedestrian shadow')
L = Loader('PotHole::LoadTextures', 'BuildCarModelDecks')
for i in range(10):
    what = 'plain pot-hole' if i < 4 else 'rough patch piece' if i < 7 else 'harmless road patch'
    style = 0 if i < 4 else 1 if i < 6 else 2 if i == 6 else 3
    L.add('pothole', 96, 96, '%s (look %d)' % (what, i), '-', 'style=%d' % style)
L = Loader('RPG::LoadTextures', 'BuildCarModelDecks')
L.add('crew', 64, 64, 'rocket soldier', '-', 'char=44;pose=0')
for i in range(1, 4):
    L.add('crew', 64, 64, 'rocket soldier dying frame %d' % i, '-', 'char=44;pose=%d' % (10 if i < 3 else 46))
L.add('shadow', 64, 64, 'rocket soldier shadow')
L = Loader('SuicideBomber::LoadTextures', 'BuildCarModelDecks')
for i, pose in enumerate((0, 12, 13)):
    L.add('crew', 64, 64, 'suicide bomber running frame %d' % i, '-', 'char=45;pose=%d' % pose)
L.add('shadow', 64, 64, 'suicide bomber shadow')
L.add('crew', 64, 64, 'weak suicide bomber body', '-', 'char=46;pose=0')
L.add('rotor', 64, 64, 'spinning bomb vest (run types 1-3)')
L.add('mine', 64, 64, 'bomb vest (run type 0)', '-', 'lit=1')
L = Loader('Mine::LoadTextures', 'BuildCarModelDecks')
L.add('mine', 48, 48, 'mine', '-', 'lit=0')
L.add('mine', 48, 48, 'mine, blinking', '-', 'lit=1')
L = Loader('Gyro::LoadTextures', 'BuildCarModelDecks')
L.add('gyro', 128, 128, 'gyrocopter body')
L.add('rotor', 128, 128, 'gyrocopter rotor')

# 21..36 screens and stops
# The credits roll in the right third of the screen over the background, which
# pulses into the second picture and back.
L = Loader('LoadCreditsTextures')
L.add('creditsbackdrop', *FULL, 'credits background', 'GOREVANE', 'second=0')
L.add('creditsbackdrop', *FULL, 'credits second picture', 'GOREVANE', 'second=1')
# Each ending: the base scene from the top-left corner, then its overlay (clear
# but for the title at the top and one line at the foot) fading in over it; the
# seat walk draws the survivors' portraits in the middle over them.
for name, what, look, title in (('LoadBadEndingTextures', 'bad ending', 'bad', 'A HOLLOW VICTORY'),
                                ('LoadGoodEndingTextures', 'good ending', 'good', 'HOME FREE'),
                                ('LoadSplash19Textures', 'ending splash', 'splash', 'END OF THE LINE'),
                                ('LoadEndingPictureTextures', 'ending picture', 'picture', 'THEY MADE IT')):
    L = Loader(name)
    L.add('ending', *FULL, what + ' background', '-', 'look=%s;layer=base' % look)
    L.add('ending', *FULL, what + ' overlay', title, 'look=%s;layer=overlay' % look)
L = Loader('LoadSlotMachineTextures')
# The face is drawn over the reels: clear windows where they show, the pay
# table, the money and bet wells and the lever (painters.cpp, PaintSlotFace).
# Its hints between the reels' window and the bet: what the buttons do, the
# click that stops the reels, and what three skulls do.
L.add('slotface', *FULL, 'slot machine face',
      'SLOT!|BET + and BET - set the stake; SPIN plays it.|A click while the reels turn stops them.|'
      'Three skulls kill one of your crew.')
for t in ('BET +', 'BET -', 'LEAVE', 'SPIN', 'SPINNING'):
    L.add('button', 128, 64, 'slot machine button ' + t.lower(), t)
L.add('reel', 128, 896, 'slot machine reel strip of seven symbols')
L.add('slotskull', *FULL, 'slot machine skull flash over the whole machine')
L.add('flash', 256, 256, 'slot machine win flash', '-', 'colour=ffd000')
L = Loader('LoadRouletteTextures')
L.add('backdrop', *FULL, 'roulette background', 'R.R.!', 'style=roulette')
# The action panels are centred at x 0.191 of the screen: 480 px wide keeps them whole.
L.add('panel', 480, 128, 'roulette panel: pull', 'PULL|Turn about with the stranger: on|your turn, click the gun to pull', 'style=stophint')
L.add('panel', 480, 128, 'roulette panel: choose', 'CHOOSE|Click one of your crew\'s cards|at the left to stake him', 'style=stophint')
L.add('flash', 256, 256, 'roulette hint over the revolver', '-', 'colour=ffffff')
L.add('panel', 480, 128, 'roulette panel: spin', 'SPIN|Click the gun to spin it|(or another card to stake him)', 'style=stophint')
L.add('arrow', 64, 64, 'roulette choice arrow', '-', 'dir=0')
L.add('button', 192, 64, 'roulette leave button', 'LEAVE')
L.add('revolver', 384, 384, 'revolver after a pull')
L.add('revolver', 384, 384, 'revolver at rest')
L.add('rotor', 384, 384, 'spinning cylinder overlay')
L.add('flash', 256, 256, 'roulette winner flash', '-', 'colour=ffd000')
L.add('flash', 256, 256, 'roulette red flash', '-', 'colour=ff2000')
L.add('flash', 128, 128, 'roulette muzzle flash', '-', 'colour=ffa000')
L.add('panel', 480, 128, 'roulette panel: passenger lost', 'LOST|The gun went off on your side:|your staked man is dead', 'style=stophint')
L.add('panel', 480, 128, 'roulette panel: game won', 'WON|The stranger is dead: your man|gains up to 2 in each skill', 'style=stophint')
L.add('icon', 96, 96, 'roulette winner badge', 'WIN')
L = Loader('LoadSeatWalkTextures')
# Drawn centred on the screen, between the ending's title and its foot line.
for c in range(1, 18):
    L.add('survivor', 320, 400, 'seat walk portrait of character %d' % c, 'SURVIVOR', 'char=%d' % c)
L = Loader('LoadTripStartShopTextures')
# The cards lie in a grid of three columns 0.3 apart and two rows 0.18 apart
# (centres x 0.2/0.5/0.8, y 0.44/0.62): landscape cards 0.25 by 0.17 of the screen.
# The car is drawn at the top centre (0.3-0.7, 0-0.32); the credits are written
# right-aligned at x 0.305, y 0.8, the hovered price centred on x 0.875, y 0.77.
PERK_NAMES = ['TWO|MOUNTS', 'GUARD VS|RIVAL 2', '+10 %|MONEY', 'PICTURE|CARD', '+1000|MONEY',
              'TOUGH|CREW', 'GUARD VS|RIVAL 1', 'TOUGH|HULL', 'HEAVY|BLOWS', 'GUARD VS|RIVAL 4',
              'SHARP|SHOTS', 'GUARD VS|RIVAL 3', 'TWIN|MOUNTS', 'NEW|PASSENGER', 'FAST|FIRE',
              'NEW GAME|MODE', 'LUCKY|CHARM', 'BETTER|HEALS', 'NEW|FACE', '+20 %|HEALTH',
              'NEW|WEAPON', 'SPARE|WEAPON', 'TWO|SKILLS', 'SKILLS|2 AND 3', 'SKILLS|1 AND 4',
              'SLOT|LUCK', 'RE-ROLL|THE CAR', 'CAR|LEVEL', 'TWO CAR|LEVELS']
L.add('backdrop', *FULL, 'trip start shop background', 'PERKS', 'style=perks')
L.add('frame', 512, 256, 'trip start shop drop zone', 'DRAG A CARD HERE TO BUY THE PERK', 'style=perks')
L.add('button', 192, 64, 'trip start shop leave button', 'LEAVE')
for i in range(29):
    L.add('card', 320, 136, 'perk card %d' % i, PERK_NAMES[i], 'layout=wide')
L = Loader('LoadPictureCardTextures')
# The pause panel shows the thumbnails at 0.9 of their size, 0.07 apart on the
# row at y 0.94, and a hovered card's picture at (0.5, 0.45) above its buttons.
CARD_NAMES = ('ROADKILL SUNSET', 'THE LAST DINER', 'BURNING PUMPS', 'GRAVE DIGGERS', 'CROW BUFFET',
              'THE HITCHHIKER', 'MOTEL NIGHTS', 'BONE YARD', 'BLOODY TOLLBOOTH', 'DUST DEVIL',
              'NIGHT CONVOY', 'SCRAP HEAVEN', 'THE FAN BUS', 'ENCORE')
for i in range(14):
    L.add('card', 352, 448, 'picture card %d' % i, '%s|Picture card %d of 14' % (CARD_NAMES[i], i + 1))
for i in range(14):
    L.add('card', 96, 104, 'picture card %d thumbnail' % i, '%d' % (i + 1))
L.add('lock', 96, 104, 'locked picture card thumbnail')
L = Loader('LoadVictimsListTextures')
# The names roll in the left 0.3 of the screen. The credits panel at (0.6, 0.151)
# has its number at the top right (right edge 0.805 - 0.28 x the panel's width,
# top 0.35 x its height above its centre); the kilometre panel at (0.6, 0.412)
# has its number centred 0.1 above its centre; the ending picture, drawn at twice
# its size at (0.6, 0.751), stays below that panel and above the continue prompt,
# and right of the names' band: its left edge (0.4 in the extended edition) lies
# past the widest line the list writes, the title included.
L.add('panel', 512, 160, 'kill credits panel', 'KILL CREDITS', 'style=credits')
L.add('panel', 512, 192, 'kilometre panel', 'KILOMETRES LEFT', 'style=km')
L.add('frame', *FULL, 'victims list overlay picture', '-', 'style=victims')
# The ending pictures stand right of the rolled names, the widest of which (a
# named driver's full name) ends at 0.49 of the screen: drawn at twice their
# size centred at x 0.6, 128 pixels across put their left edge at 0.5.
for i in range(50):
    L.add('endingscene', 128, 104, 'ending picture %d' % i, '-', 'index=%d' % i)
L = Loader('LoadConfirmDialogTextures')
# Yes and No stand inside the question's plate, below its words.
L.add('panel', 640, 256, 'confirm dialog reset question', 'RESET ALL PROGRESS?', 'style=question;body=reset')
L.add('panel', 640, 256, 'confirm dialog second question', 'ARE YOU SURE?', 'style=question;body=plain')
L.add('button', 192, 64, 'confirm dialog yes', 'YES')
L.add('button', 192, 64, 'confirm dialog no', 'NO')
L = Loader('LoadLaboratoryTextures')
# The report is written in black on a light sheet beside and below the table.
# Its hints below the table, between the seat cards and the tier buttons (the
# slot machine's BET + and BET - pictures, with the tier written above them).
L.add('backdrop', *FULL, 'laboratory background',
      'LAB!|Drag a crew member|onto the table; BET + and|BET - set the tier (higher:|'
      'more skill points). Leave him:|your next LAB! tells what|the experiment did.',
      'style=lab;hint=0.31,0.765,0.64,0.995')
L.add('backdrop', *FULL, 'laboratory background with report', 'LAB! REPORT', 'style=labreport')
L.add('panel', 1024, 384, 'laboratory table', '-', 'style=labtable')
L.add('panel', 1024, 384, 'laboratory table with report', '-', 'style=labtable;report=1')
L = Loader('LoadWsStopTextures')
# The hints at the top right, above the bench.
L.add('backdrop', *FULL, 'W.S! stop background',
      'W.S!|Drag a crew member\'s weapon|onto MAIN WEAPON, and others|into STORAGE. UPGRADE uses up|'
      'the stored weapons to raise|the main weapon\'s bonus.', 'hint=0.62,0.04,0.985,0.4')
# The bench at (0.827, 0.78) spans x 0.652..1.002 and y 0.56..1.0: the main
# slot's zone along its top, the storage zone below at its left. The buttons
# (0.9375, 0.9525) and (0.9425, 0.81) fit on the screen beside the tray, and the
# main weapon's bonus picture at (0.7325, 0.66) inside the plate.
L.add('frame', 448, 352, 'W.S! workbench: main slot plate and storage tray', '-', 'style=wsbench')
L.add('button', 144, 56, 'W.S! leave button', 'LEAVE')
L.add('button', 144, 56, 'W.S! upgrade button', 'UPGRADE')
for wid in [8, 9, 10, 1, 0, 3, 2, 11, 4, 5, 6, 7, 12, 13, 14, 15, 24, 25, 26, 17, 16, 19, 18, 27, 20, 21, 22, 23, 28, 29, 30, 31] + list(range(53, 61)):
    L.add('weapon', 192, 96, 'W.S! bonus weapon picture, weapon %d' % wid, 'W%d+' % wid)
L = Loader('LoadSwStopTextures')
# The hints at the right of the shelf, above the undo and leave buttons.
L.add('backdrop', *FULL, 'S.W.! stop background',
      'S.W.!|Drag a weapon from the shelf|onto a crew card to buy it:|his old weapon is sold.|'
      'Drag a crew\'s weapon onto the|shelf or the counter to sell it.', 'style=shop;hint=0.665,0.2,0.985,0.5')
L = Loader('LoadRerollStopTextures')
# The hints at the right, clear of the re-roll and leave buttons.
L.add('backdrop', *FULL, '!@#$ stop background',
      '!@#$|RE-ROLL trades your crew for|a new random one; your money,|'
      'the car\'s and the crew\'s strength|are drawn again, more or less.|Drag weapons between seats.',
      'hint=0.62,0.34,0.985,0.64')
L.add('button', 256, 64, '!@#$ re-roll button', 'RE-ROLL')

assert len(rows) == 4437, len(rows)

with open(os.path.join(OUT, 'pictures.tsv'), 'w') as f:
    f.write('# row\tloader\tplace\tkind\twidth\theight\tsize\tformat\tparams\tlabel\tshows\n')
    for r in rows:
        f.write('\t'.join(str(x) for x in r) + '\n')

# Sounds: music tracks 1..53 (rows 4437..4489), voice clips 0..127 (rows 4490..4617).
def music_style(t):
    if 6 <= t <= 27: return 'road', 'road playlist track'
    if t == 32: return 'boss', 'boss fight track'
    if 33 <= t <= 38: return 'special', 'special run track'
    if t == 48: return 'tutorial', 'tutorial trip track'
    return 'screen', 'screen music'
with open(os.path.join(OUT, 'sounds.tsv'), 'w') as f:
    f.write('# row\tstream\tnumber\tstyle\tseconds\tchannels\trate\tshows\n')
    for t in range(1, 54):
        st, what = music_style(t)
        f.write('%d\tmusic\t%d\t%s\t%d\t2\t22050\t%s %d\n' % (t + 4436, t, st, 6, what, t))
    for c in range(128):
        if c <= 4: st, what = 'narrator', 'mode selection or ending narration'
        elif c <= 115: st, what = 'crew', 'tutorial step or crew banter line'
        else: st, what = 'boss', 'boss announcement'
        secs = 2 + (c * 7) % 3
        f.write('%d\tclip\t%d\t%s\t%d\t1\t22050\t%s %d\n' % (c + 4490, c, st, secs, what, c))

# Pictures built into the program (not in the pack). width/height are the
# extended edition's; the base edition's are half (font sheets: their own).
# size: stated where the game's design gives it (cursors, transition, post
# images, the full-screen logo, title and menu backgrounds, font sheets),
# chosen for the main menu's highlight and buttons.
builtin = [
    ('kArrowCursorImage', 'cursor', 48, 48, 24, 24, 'png', 'arrow cursor', 'shape=arrow'),
    ('kGunnerAimCursorImage', 'cursor', 48, 48, 24, 24, 'png', 'gunner aim cursor', 'shape=gunner'),
    ('kPlainAimCursorImage', 'cursor', 48, 48, 24, 24, 'png', 'plain aim cursor', 'shape=aim'),
    ('kHandCursorImage', 'cursor', 48, 96, 24, 48, 'png', 'hand cursor', 'shape=hand'),
    ('kTransitionImage', 'transition', 1280, 2048, 640, 1024, 'dxt5', 'screen transition picture', '-'),
    ('kPostOverlayImage', 'postoverlay', 1280, 800, 640, 400, 'png', 'post-processing overlay', '-'),
    ('kPostScanLinesImage', 'scanlines', 1280, 800, 640, 400, 'png', 'post-processing scan lines', '-'),
    ('kPostWhiteImage', 'plain', 32, 32, 16, 16, 'png', 'plain white', 'colour=ffffff'),
    ('kPostBlackImage', 'plain', 32, 32, 16, 16, 'png', 'plain black', 'colour=000000'),
    ('kLogoImages[0]', 'logo', 1280, 800, 640, 400, 'dxt5', 'studio logo', 'text=GV GAMES'),
    ('kLogoImages[1]', 'logo', 1280, 800, 640, 400, 'dxt5', 'engine logo', 'text=ROAD ENGINE'),
    ('kTitleImage', 'title', 1280, 800, 640, 400, 'dxt5', 'title picture', 'text=GOREVANE'),
]
for i in range(9):
    builtin.append(('kMainMenuImages[%d]' % i, 'backdrop', 1280, 800, 640, 400, 'dxt5', 'main menu background %d' % i, 'text=GOREVANE;style=menu'))
# The buttons stand at x 0.8 .. 0.89 (0.1 apart from y 0.33): at 256 wide the
# right-most one ends inside the screen. The highlight is drawn at the first
# button's x over whichever button is hovered, so it is wide enough for all.
builtin.append(('kMainMenuImages[9]', 'highlight', 424, 72, 212, 36, 'dxt5', 'main menu button highlight', '-'))
# The six upper buttons in their screen order, top to bottom.
for i, t in enumerate(('CONTINUE', 'NEW TRIP', 'CREDITS', 'OPTIONS', 'ACHIEVEMENTS', 'HOW TO PLAY')):
    builtin.append(('kMainMenuImages[%d]' % (10 + i), 'button', 256, 64, 128, 32, 'dxt5', 'main menu button ' + t.lower(), 'text=' + t))
builtin.append(('kMainMenuImages[16]', 'button', 256, 64, 128, 32, 'dxt5', 'main menu quit button', 'text=QUIT;hue=0'))
for i, (nm, w, h, bw, bh) in enumerate((('Plain', 278, 170, 139, 85), ('PixelHiRes', 1032, 184, 516, 92), ('Bold', 270, 208, 135, 104), ('Pixel', 516, 92, 258, 46))):
    builtin.append(('kFontSheetImages[%d]' % i, 'font', w, h, bw, bh, 'png', nm + ' font sheet', 'font=%d' % i))
with open(os.path.join(OUT, 'builtin.tsv'), 'w') as f:
    f.write('# symbol\tkind\twidth\theight\tbase_width\tbase_height\tsize\tformat\tshows\tparams\n')
    for b in builtin:
        chosen = b[1] in ('highlight', 'button')
        f.write('\t'.join(str(x) for x in (b[:6] + ('chosen' if chosen else 'stated',) + b[6:])) + '\n')

with open(os.path.join(OUT, 'loaders.tsv'), 'w') as f:
    f.write('# loader\tfirst_row\trows\truns_in\n')
    for name, (first, count, runs_in) in loader_rows.items():
        f.write('%s\t%d\t%d\t%s\n' % (name, first, count, runs_in))
print('pictures', len(rows))
