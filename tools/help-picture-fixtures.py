#!/usr/bin/env python3
"""Writes the two projects that the help pictures show, one English and one
Polish, into tests/data/help_img/ (run from the repository root; the output is
committed). Fixed dates and ids, so the files never change between runs."""
import json
import os

OUT = os.path.join("tests", "data", "help_img")
T0 = 1765000000  # 2025-12-06 05:46:40 UTC

LISTS = ["window_archive", "window_done", "window_in_progress", "window_in_accepted", "window_new",
         "window_deleted"]
STATES = {"window_archive": 256, "window_done": 64, "window_in_progress": 8, "window_in_accepted": 2,
          "window_new": 1, "window_deleted": 128}

# (list, type, estimate, current estimate, English title, Polish title)
CARDS = [
    ("window_archive", 8, 5, 2, "Release 1.0", "Wydanie 1.0"),
    ("window_archive", 2, 2, 2, "Project file in JSON", "Plik projektu w formacie JSON"),
    ("window_done", 2, 8, 3, "Checklists on the cards", "Listy kontrolne na kartach"),
    ("window_done", 1, 2, 1, "Crash on an empty title", "Awaria przy pustym tytule"),
    ("window_done", 4, 5, 5, "Nightly build on the CI server", "Nocna kompilacja na serwerze CI"),
    ("window_in_progress", 2, 8, 5, "Export the card to an ODT file", "Eksport karty do pliku ODT"),
    ("window_in_progress", 1, 3, 2, "Filter ignores accented letters", "Filtr pomija litery z ogonkami"),
    ("window_in_accepted", 2, 5, 5, "Statistics window", "Okno statystyk"),
    ("window_in_accepted", 16, 1, 1, "Answer the forum questions", "Odpowiedzi na pytania z forum"),
    ("window_new", 2, 3, 3, "Links to files on the disk", "Linki do plików na dysku"),
    ("window_new", 1, 1, 1, "Tooltip stays after closing", "Podpowiedź zostaje po zamknięciu"),
    ("window_new", 32, 0, 0, "Milestone: first public beta", "Kamień milowy: pierwsza beta"),
    ("window_deleted", 16, 0, 0, "Support for floppy disks", "Obsługa dyskietek"),
]
# Estimates are stored as flags, one per point value (1: not estimated yet).
FLAG = {0: 2, 1: 4, 2: 8, 3: 16, 5: 32, 8: 64}
# The card shown folded and expanded: number 10, with everything a card can hold.
SHOWN = 10
TEXTS = {
    "en": {
        "name": "Velmora development", "description": "The kanban board of the program itself.",
        "card_description": "A link on a card opens a file or a folder on the local disk with one click.",
        "checklist": [("Absolute paths", True), ("Paths relative to the project", True), ("Folders", False)],
        "comment": "Works with the file store too.",
        "web": ("Design notes", "https://example.org/velmora/links"),
        "file": ("design.txt", "10/design.txt"),
    },
    "pl": {
        "name": "Rozwój Velmory", "description": "Tablica kanban samego programu.",
        "card_description": "Link na karcie otwiera jednym kliknięciem plik albo folder na dysku.",
        "checklist": [("Ścieżki absolutne", True), ("Ścieżki względne", True), ("Foldery", False)],
        "comment": "Działa także z magazynem plików.",
        "web": ("Notatki projektowe", "https://example.org/velmora/linki"),
        "file": ("projekt.txt", "10/projekt.txt"),
    },
}


def write(language):
    t = TEXTS[language]
    doc = {
        "file": {"format": "velm", "version": 3, "program_version": "1.2.2"},
        "ids": {"max_story_id": len(CARDS), "max_story_number": len(CARDS)},
        "project_info": {"uuid": "0f8fad5b-d9cb-469f-a165-70867728950f", "create_data": T0, "name": t["name"],
                         "description": t["description"], "in_progress_card_limit": 3},
        "project_settings": {"card_ins_position": {"new_list": 1, "accepted_list": 1, "in_progress_list": 1,
                                                   "done_list": 0, "archive_list": 0, "deleted_list": 0}},
    }
    for key in LISTS:
        doc[key] = []
    for i, (key, typ, est, cur, en, pl) in enumerate(CARDS, start=1):
        c = {"name": "story", "id": i, "number": i, "title": en if language == "en" else pl,
             "description": t["card_description"] if i == SHOWN else "",
             "uuid": "00000000-0000-4000-8000-%012d" % i, "type": typ, "status": STATES[key], "estimation": FLAG[est],
             "current_estimation": FLAG[cur], "create_date": T0 + i * 86400, "modify_date": T0 + i * 86400 + 3600}
        if i == SHOWN:
            c["checklist"] = [{"name": "chlistitem", "text": text, "checked": "true" if done else "false",
                               "uuid": "00000000-0000-4000-9000-%06d%06d" % (i, k)}
                              for k, (text, done) in enumerate(t["checklist"])]
        doc[key].append(c)
    doc["comments"] = {"max_comment_id": 1, "max_comment_number": 1, "items": [
        {"id": 1, "story_id": SHOWN, "uuid": "00000000-0000-4000-a000-000000000001", "number": 1,
         "create_date": T0 + SHOWN * 86400 + 7200, "text": t["comment"]}]}
    doc["links"] = {"max_link_id": 2, "max_link_number": 2, "items": [
        {"id": 1, "type": 1, "story_id": SHOWN, "uuid": "00000000-0000-4000-b000-000000000001", "number": 1,
         "create_date": T0 + SHOWN * 86400 + 7300, "target": t["web"][1], "name": t["web"][0], "deleted": "false"},
        {"id": 2, "type": 32, "story_id": SHOWN, "uuid": "00000000-0000-4000-b000-000000000002", "number": 2,
         "create_date": T0 + SHOWN * 86400 + 7400, "target": t["file"][1], "name": t["file"][0],
         "deleted": "false"}]}
    name = "tablica_" + language
    with open(os.path.join(OUT, name + ".velm"), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    folder = os.path.join(OUT, name + "_fstore", str(SHOWN))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, os.path.basename(t["file"][1])), "wb") as f:
        f.write(b"A stored file of card 10.\n")


os.makedirs(OUT, exist_ok=True)
for language in ("en", "pl"):
    write(language)
