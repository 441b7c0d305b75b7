#!/usr/bin/env python3
"""The playtest report: plays the greedy and the no-advertisement players with fryline_playtest (or reads
their CSV timelines), draws their gold and income, and writes the milestone table into docs/balance.md."""
import argparse
import csv
import os
import subprocess
import sys

BEGIN = "<!-- playtest report: written by tools/playtest/report.py -->"
END = "<!-- end of the playtest report -->"
RULES = [("greedy", "greedy (watches every advertisement)"), ("noads", "no advertisements")]
# How the timeline names what was bought: the path of the button tapped.
FLOOR_LOCK = "Factory/Lock_UI/"
RESTAURANT_LOCK = "restaurant/Upgrade_UI/Root/btnUnlock"
TRUCK_LOCK = "/Canvas/Lock"
WAITER_LEVEL = "restaurant/WaiterUI/"
PORTER_LEVEL = "Car/WorkerUI/"
WORLD_BOUGHT = "world 2 bought"
FIRST_HOURS = 2 * 3600.0
# Rows that name an event rather than a purchase: a pause, a trip to another world.
EVENTS = ("break", "travel")
# The milestones a chart marks with a line.
MARKED = ("floor", "the restaurant", "world 2", "in world 2")


def is_purchase(row):
    return bool(row["purchase"]) and not row["purchase"].startswith(EVENTS)


def read_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    for row in rows:
        for key in ("play_s", "game_s", "gold", "diamonds", "income_per_s", "second_income", "offline"):
            row[key] = float(row.get(key) or 0.0)
        row["world"] = int(row["world"])
        if "affordable" in row:  # timelines written before the column have none
            row["affordable"] = row["affordable"] == "1"
    return rows


def clock(seconds):
    if seconds is None:
        return "not reached"
    s = int(seconds)
    return "%d:%02d:%02d" % (s // 3600, s % 3600 // 60, s % 60) if s >= 3600 else "%d:%02d" % (s // 60, s % 60)


def milestones(rows):
    """(name, play seconds or None) in the order a player meets them."""
    found = []
    purchases = [r for r in rows if is_purchase(r) and r["world"] == 1]
    first_income = next((r["play_s"] for r in rows if not r["purchase"] and r["income_per_s"] > 0), None)
    found.append(("first gold earned", first_income))
    floors = [r for r in purchases if FLOOR_LOCK in r["purchase"]]
    for k in range(4):
        found.append(("floor %d" % (k + 1), floors[k]["play_s"] if k < len(floors) else None))
    restaurant = [r for r in purchases if RESTAURANT_LOCK in r["purchase"]]
    found.append(("the restaurant opens", restaurant[0]["play_s"] if restaurant else None))
    for k, r in enumerate(restaurant[1:]):
        found.append(("restaurant: table bought %d" % (k + 1), r["play_s"]))
    trucks = [r for r in purchases if TRUCK_LOCK in r["purchase"]]
    for k, r in enumerate(trucks):
        found.append(("truck bought %d" % (k + 1), r["play_s"]))
    if not trucks:
        found.append(("a second truck", None))
    waiter = next((r["play_s"] for r in purchases if WAITER_LEVEL in r["purchase"]), None)
    porter = next((r["play_s"] for r in purchases if PORTER_LEVEL in r["purchase"]), None)
    found.append(("first waiter level", waiter))
    found.append(("first porter level", porter))
    found.append(("world 2 bought (10M held)", next((r["play_s"] for r in rows if WORLD_BOUGHT in r["purchase"]),
                                                    None)))
    found.append(("in world 2", next((r["play_s"] for r in rows if r["world"] == 2), None)))
    return sorted(found, key=lambda m: (m[1] is None, m[1] or 0.0))


def longest_wait(rows, until):
    """The longest stretch of play without a purchase, within the first `until` seconds."""
    times = [0.0] + [r["play_s"] for r in rows if is_purchase(r) and r["play_s"] <= until]
    end = min(until, rows[-1]["play_s"]) if rows else 0.0
    times.append(end)
    best = (0.0, 0.0)
    for a, b in zip(times, times[1:]):
        if b - a > best[1] - best[0]:
            best = (a, b)
    return best


def longest_unaffordable(rows, until):
    """The longest stretch of play within the first `until` seconds in which nothing in view could be paid
    for (whether or not the player chose to save instead)."""
    times = [0.0] + [r["play_s"] for r in rows if r["affordable"] and r["play_s"] <= until]
    times.append(min(until, rows[-1]["play_s"]) if rows else 0.0)
    best = (0.0, 0.0)
    for a, b in zip(times, times[1:]):
        if b - a > best[1] - best[0]:
            best = (a, b)
    return best


def longest_payment_gap(rows):
    best, last = 0.0, None
    for r in rows:
        if r["purchase"]:
            continue
        if last is not None:
            best = max(best, r["play_s"] - last)
        if r["income_per_s"] > 0:
            last = r["play_s"]
    return best


def chart(rows, title, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    minutes = [r["play_s"] / 60.0 for r in rows if not r["purchase"]]
    gold = [max(r["gold"], 1.0) for r in rows if not r["purchase"]]
    income = [r["income_per_s"] for r in rows if not r["purchase"]]
    second = [r["second_income"] for r in rows if not r["purchase"]]
    # Payments come in lumps (a truck's load at once): a minute's average reads better than 5 s rows.
    smooth = []
    for i in range(len(income)):
        window = income[max(0, i - 11):i + 1]
        smooth.append(sum(window) / len(window))
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(11, 7.5), sharex=True)
    top.semilogy(minutes, gold, color="#d9a400", label="gold")
    top.set_ylabel("gold")
    top.set_title(title)
    bottom.semilogy(minutes, [max(v, 0.1) for v in smooth], color="#2a7ab0", label="measured income (1-minute mean)")
    bottom.semilogy(minutes, [max(v, 0.1) for v in second], color="#b03a2a", linestyle="--",
                    label="the game's SecondIncome")
    bottom.set_ylabel("gold per second")
    bottom.set_xlabel("minutes of play")
    buys = [r for r in rows if is_purchase(r)]
    top.plot([r["play_s"] / 60.0 for r in buys], [max(r["gold"], 1.0) for r in buys], "|", color="#666666",
             markersize=6, label="purchase")
    for name, t in milestones(rows):
        # Only the big steps are marked; tables, trucks and first levels crowd the opening minutes.
        if t is None or not name.startswith(MARKED):
            continue
        for ax in (top, bottom):
            ax.axvline(t / 60.0, color="#999999", linewidth=0.6)
        top.annotate(name, (t / 60.0, top.get_ylim()[1]), rotation=90, fontsize=7, va="top", ha="right")
    top.legend(loc="lower right", fontsize=8)
    bottom.legend(loc="lower right", fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


def section(runs, minutes):
    lines = [BEGIN, "", "## The playtest bot's report", ""]
    lines += [
        "`fryline_playtest` plays the real game headless (the start-up, frames and input queue of the automation",
        "runner) and looks only at what is on screen: it claims finished missions, taps the flying reward and its",
        "offers, looks at the reviewer's tip and taps the reviewer's diamond button, and buys by one rule: the",
        "cheapest lock panel in view it can pay for (a floor, the restaurant, a table, a truck), else the",
        "cheapest level in view, except that it saves up when a lock it has seen is less than 45 s of income",
        "away. With nothing to buy in view it pans: up and down the factory, along the bottom to the restaurant",
        "and back. Once a minute it opens the map: it buys world 2 when the gold reaches its price, stops",
        "spending gold once that price is five minutes of income away, travels there through the loading",
        "curtain and plays on. The greedy player watches every advertisement offered (the `instant` provider),",
        "the other none. Milestones are those of world 1 until the trip. Regenerate with one command:",
        "",
        "```sh",
        "python3 tools/playtest/report.py --bot build/tools/playtest/fryline_playtest --minutes %d" % minutes,
        "```",
        "",
    ]
    header = "| milestone | " + " | ".join(label for _, label in RULES if _ in runs) + " |"
    lines += [header, "|---" * (1 + len(runs)) + "|"]
    table = {}
    for rule, rows in runs.items():
        for name, t in milestones(rows):
            table.setdefault(name, {})[rule] = t
    order = sorted(table, key=lambda n: min((t for t in table[n].values() if t is not None), default=1e12))
    for name in order:
        lines.append("| %s | %s |" % (name, " | ".join(clock(table[name].get(rule)) for rule in runs)))
    waits = {rule: longest_wait(rows, FIRST_HOURS) for rule, rows in runs.items()}
    lines.append("| longest wait for a purchase, first two hours | %s |" % " | ".join(
        "%s (from %s)" % (clock(b - a), clock(a)) for a, b in waits.values()))
    if all("affordable" in rows[0] for rows in runs.values()):
        dry = {rule: longest_unaffordable(rows, FIRST_HOURS) for rule, rows in runs.items()}
        lines.append("| longest time with nothing affordable in view, first two hours | %s |" % " | ".join(
            "%s (from %s)" % (clock(b - a), clock(a)) for a, b in dry.values()))
    lines.append("| longest time between two payments | %s |" % " | ".join(
        clock(longest_payment_gap(rows)) for rows in runs.values()))
    end = {rule: rows[-1] for rule, rows in runs.items()}
    lines.append("| gold at the end | %s |" % " | ".join("%.3g" % r["gold"] for r in end.values()))
    lines.append("| SecondIncome at the end | %s |" % " | ".join("%.4g" % r["second_income"] for r in end.values()))
    lines.append("")
    for rule, label in RULES:
        if rule in runs:
            lines.append("![%s](playtest/%s.png)" % (label, rule))
            lines.append("")
    lines.append("The timelines are `docs/playtest/greedy.csv` and `docs/playtest/noads.csv`.")
    lines += ["", END]
    return "\n".join(lines) + "\n"


def write_section(doc, text):
    with open(doc, encoding="utf-8") as f:
        content = f.read()
    if BEGIN in content and END in content:
        head, rest = content.split(BEGIN, 1)
        tail = rest.split(END, 1)[1].lstrip("\n")
        content = head + text + ("\n" + tail if tail else "")
    else:
        content = content.rstrip("\n") + "\n\n" + text
    with open(doc, "w", encoding="utf-8") as f:
        f.write(content)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bot", help="fryline_playtest to run; without it the CSVs in --out are read")
    parser.add_argument("--minutes", type=int, default=240)
    parser.add_argument("--out", default=os.path.join(root, "docs", "playtest"))
    parser.add_argument("--doc", default=os.path.join(root, "docs", "balance.md"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    runs = {}
    if args.bot:
        # The two players are independent games: they play side by side.
        plays = [subprocess.Popen([args.bot, "--rules", rule, "--minutes", str(args.minutes), "--csv",
                                   os.path.join(args.out, rule + ".csv")], stderr=subprocess.DEVNULL)
                 for rule, _ in RULES]
        for rule_label, play in zip(RULES, plays):
            if play.wait() != 0:
                sys.exit("report: the %s player's run failed" % rule_label[0])
    for rule, label in RULES:
        path = os.path.join(args.out, rule + ".csv")
        if not os.path.exists(path):
            sys.exit("report: no timeline at %s (run with --bot)" % path)
        runs[rule] = read_rows(path)
        if not runs[rule]:
            sys.exit("report: %s holds no rows" % path)
        chart(runs[rule], "%s, %d minutes of play" % (label, args.minutes), os.path.join(args.out, rule + ".png"))
    write_section(args.doc, section(runs, args.minutes))
    print("report: wrote %s and the charts in %s" % (args.doc, args.out))


if __name__ == "__main__":
    main()
