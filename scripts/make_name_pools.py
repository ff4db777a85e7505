#!/usr/bin/env python3
"""Writes the name generator's pool file from the word lists in scripts/name_pools.

Development aid only: the build never runs it and the file it writes is the one shipped. The
pools written out part by part (the suffix lists, the surname pools, the Western place suffixes)
are kept from the current file as they stand; the large pools are made here from hand-written
words, and where a pool needs more parts than were written out, from hand-picked pairs of
characters (a modifier and a noun). The choice is seeded, so a run gives the same file again.

    python3 scripts/make_name_pools.py
"""

import os
import random
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "name_pools"))

import chinese  # noqa: E402
import fantasy as f  # noqa: E402
import japanese  # noqa: E402
import western  # noqa: E402

POOL_FILE = os.path.join(HERE, "..", "src", "features", "find", "name", "pools", "name_pools.txt")

# Every list in the order of the file; None marks a list kept from the current file.
ORDER = [
    "equipment.prefix", "equipment.weapon.suffix", "equipment.armor.suffix",
    "equipment.accessory.suffix",
    "faction.prefix", "faction.suffix",
    "item.pill.prefix", "item.herb.prefix", "item.ore.prefix", "item.material.prefix",
    "item.pill.suffix", "item.herb.suffix", "item.ore.suffix", "item.material.suffix",
    "monster.prefix", "monster.suffix",
    "skill.prefix", "skill.suffix",
    "place.chinese.prefix", "place.chinese.suffix", "place.western.prefix", "place.western.suffix",
    "personal.chinese.surname.man", "personal.chinese.surname.woman",
    "personal.chinese.given.man", "personal.chinese.given.woman",
    "personal.western.given.man", "personal.western.given.woman", "personal.western.surname",
    "personal.japanese.surname", "personal.japanese.given.man", "personal.japanese.given.woman",
    "personal.role.prefix", "personal.role.suffix",
]

# Pairs a modifier and a noun can make that no writer wants.
UNWANTED = {"日帝", "日皇", "土人", "人妖", "壮阳", "补阳", "色鬼", "小色", "大色"}


def words(text):
    return text.split()


def unique(items):
    seen = set()
    out = []
    for item in items:
        if item not in seen and item not in UNWANTED:
            seen.add(item)
            out.append(item)
    return out


def pairs(firsts, seconds):
    return [a + b for a in words(firsts) for b in words(seconds) if a != b]


def take(count, written, extra=(), seed=0, exclude=()):
    """The written parts first, then seeded picks from extra, up to count parts."""
    banned = set(exclude)
    chosen = [w for w in unique(written) if w not in banned][:count]
    have = set(chosen)
    pool = [w for w in unique(extra) if w not in have and w not in banned]
    random.Random(seed).shuffle(pool)
    chosen += pool[: max(0, count - len(chosen))]
    if len(chosen) < count:
        raise SystemExit(f"only {len(chosen)} parts for a pool of {count}")
    return chosen


def of_length(items, low, high):
    return [w for w in items if low <= len(w) <= high]


def build():
    pools = {}
    equipment = take(1161, of_length(words(f.EQUIPMENT_WORDS), 1, 4),
                     pairs(f.EQUIPMENT_MODIFIERS, f.EQUIPMENT_NOUNS), seed=1,
                     exclude=words(f.FACTION_ONLY)[7:])
    faction_own = [w for w in unique(words(f.FACTION_ONLY)) if w not in equipment][:22]
    faction_samples = ["魔", "邪", "破剑", "神龙", "暗影"]
    shared = take(1093, faction_samples, equipment, seed=2)
    pools["equipment.prefix"] = [(100, equipment)]
    pools["faction.prefix"] = [(100, shared + faction_own)]

    skill = take(947, of_length(words(f.SKILL_WORDS), 2, 2), pairs(f.SKILL_MODIFIERS, f.SKILL_NOUNS),
                 seed=3, exclude=words(f.MONSTER_ONLY))
    monster_samples = ["烈火", "烈焰", "圣魔", "混沌", "不朽", "流沙", "天玄"]
    monster_own = [w for w in unique(of_length(words(f.MONSTER_ONLY), 2, 2)) if w not in skill][:35]
    pools["skill.prefix"] = [(100, skill)]
    pools["monster.prefix"] = [(100, take(788, monster_samples, skill, seed=4) + monster_own)]
    monster_suffix = take(495, words(f.MONSTER_SUFFIX_ONE) + words(f.MONSTER_SUFFIX_MORE)[:7],
                          words(f.MONSTER_SUFFIX_MORE)[7:]
                          + pairs(f.MONSTER_ELEMENTS, f.MONSTER_BEASTS)
                          + pairs("龙 狼 虎 豹 熊 蛇 蝎 蛛 蝶 马 牛 鹰 鸦 蛙 鼠 猿 狐 猫 蟒", f.MONSTER_KINDS),
                          seed=5)
    # The big pool first; the small one of legendary beasts and knights is kept as it stands.
    pools["monster.suffix"] = [(97, monster_suffix)]

    pools["item.pill.prefix"] = [(100, take(479, of_length(words(f.PILL_WORDS), 2, 2),
                                            pairs(f.PILL_VERBS, f.PILL_OBJECTS), seed=6))]
    pools["item.herb.prefix"] = [(100, take(499, of_length(words(f.HERB_WORDS), 2, 2),
                                            pairs(f.HERB_MODIFIERS, f.HERB_NOUNS), seed=7))]
    pools["item.ore.prefix"] = [(100, take(410, of_length(words(f.ORE_WORDS), 2, 2),
                                           pairs(f.ORE_MODIFIERS, f.ORE_NOUNS), seed=8))]
    three = words(f.MATERIAL_THREE)
    pools["item.material.prefix"] = [(100, take(555, three + of_length(words(f.MATERIAL_WORDS), 2, 2),
                                                pairs(f.MATERIAL_MODIFIERS, f.MATERIAL_NOUNS), seed=9))]
    ones = unique(words(f.MATERIAL_SUFFIX_ONE))[:129]
    pools["item.material.suffix"] = [(100, ones + take(410, of_length(words(f.MATERIAL_SUFFIX_MORE), 2, 4),
                                                       exclude=ones))]

    place_prefix = take(860, words(f.PLACE_CHINESE_PREFIX_WORDS),
                        pairs(f.PLACE_CHINESE_MODIFIERS, f.PLACE_CHINESE_NATURE), seed=10)
    pools["place.chinese.prefix"] = [(100, place_prefix)]
    pools["place.chinese.suffix"] = [(100, take(423, words(f.PLACE_CHINESE_SUFFIX_ONE)
                                                + words(f.PLACE_CHINESE_SUFFIX_MORE),
                                                pairs("赤 青 白 黑 金 北 南 东 西 古", "原 岭 峰 谷 湖 林 川 洲 岛 城"),
                                                seed=11))]
    western_names = (words(western.GIVEN_MAN) + words(western.GIVEN_WOMAN) + words(western.SURNAME))
    pools["place.western.prefix"] = [(100, take(380, of_length(words(western.PLACE_PREFIX_EXTRA), 2, 6),
                                                of_length(western_names, 3, 6), seed=12))]

    given_man_one = unique(words(chinese.GIVEN_MAN_ONE))[:238]
    given_woman_one = unique(words(chinese.GIVEN_WOMAN_ONE))[:274]
    pools["personal.chinese.given.man"] = [(100, given_man_one + take(
        844, ["义康", "江冉", "临渊", "书意", "墨信"],
        pairs(chinese.GIVEN_MAN_FIRST, chinese.GIVEN_MAN_SECOND), seed=13))]
    pools["personal.chinese.given.woman"] = [(100, given_woman_one + take(
        1121, ["浅浅", "曼香", "凡梅", "诗蕴", "恨蝶", "清歌"] + words(chinese.GIVEN_WOMAN_DOUBLED),
        pairs(chinese.GIVEN_WOMAN_FIRST, chinese.GIVEN_WOMAN_SECOND), seed=14)
        + chinese.GIVEN_WOMAN_LONG)]

    pools["personal.western.given.man"] = [(100, unique(words(western.GIVEN_MAN)))]
    pools["personal.western.given.woman"] = [(100, unique(words(western.GIVEN_WOMAN)))]
    pools["personal.western.surname"] = [(100, unique(words(western.SURNAME)))]
    pools["personal.japanese.surname"] = [(100, unique(words(japanese.SURNAME)))]
    pools["personal.japanese.given.man"] = [(100, unique(words(japanese.GIVEN_MAN)))]
    pools["personal.japanese.given.woman"] = [(100, unique(words(japanese.GIVEN_WOMAN)))]

    role_prefix = take(463, words(f.ROLE_PREFIX_COMPOUND) + of_length(words(f.ROLE_PREFIX_WORDS), 2, 2),
                       pairs("银 金 铁 玉 血 霜 寒 冰 火 雷 风 云 月 星 影 夜 紫 青 白 黑",
                             "扇 刃 剑 刀 枪 笛 箫 琴 拳 掌 指 弓 鞭 棍 针 袖 眼 手 面 心"), seed=15)
    pools["personal.role.prefix"] = [(40, role_prefix)]
    kin = [r + k for r in words(f.ROLE_RANKS) for k in words(f.ROLE_KIN)]
    pools["personal.role.suffix"] = [(100, take(473, words(f.ROLE_SUFFIX_ONE) + words(f.ROLE_SUFFIX_MORE)[:8],
                                                words(f.ROLE_SUFFIX_MORE)[8:] + kin, seed=16))]
    return pools


def read_kept():
    kept = {}
    with open(POOL_FILE, encoding="utf-8") as pool_file:
        for line in pool_file.read().splitlines():
            if line and not line.startswith("#"):
                kept.setdefault(line.split("\t", 1)[0], []).append(line)
    return kept


def main():
    built = build()
    kept = read_kept()
    out = [
        "# The name generator's pools: one pool a line, the pools of a list on consecutive lines.",
        "# list name<TAB>weight<TAB>parts separated by single blanks, or",
        "# list name<TAB>weight<TAB>@compose<TAB>first characters<TAB>nouns<TAB>missing pairs.",
    ]
    for name in ORDER:
        if name in built:
            lines = [f"{name}\t{weight}\t{' '.join(parts)}" for weight, parts in built[name]]
            # A list built here may keep written-out pools of its own (the monster suffixes).
            weights = {str(weight) for weight, _ in built[name]}
            lines += [line for line in kept.get(name, []) if line.split("\t")[1] not in weights]
        else:
            lines = kept.get(name, [])
        if not lines:
            raise SystemExit(f"no pools for {name}")
        out += lines
    with open(POOL_FILE, "w", encoding="utf-8", newline="\n") as pool_file:
        pool_file.write("\n".join(out) + "\n")
    for name in ORDER:
        print(name, [len(p) for _, p in built.get(name, [])])


if __name__ == "__main__":
    main()
