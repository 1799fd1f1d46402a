#!/usr/bin/env python3
"""Writes the project files that the main window's tests and screenshots use
into tests/data/ui/ (run from the repository root; the output is committed)."""
import json
import os

OUT = os.path.join("tests", "data", "ui")
T0 = 1765000000  # a fixed moment, so the files never change between runs

LISTS = [("window_archive", 256), ("window_done", 64), ("window_in_progress", 8),
         ("window_in_accepted", 4), ("window_new", 1), ("window_deleted", 128)]


def header(name, description, limit, max_id):
    return {
        "file": {"format": "velm", "version": 3, "program_version": "1.2.2"},
        "ids": {"max_story_id": max_id, "max_story_number": max_id},
        "project_info": {"uuid": "0f8fad5b-d9cb-469f-a165-70867728950e", "create_data": T0,
                         "name": name, "description": description, "in_progress_card_limit": limit},
        "project_settings": {"card_ins_position": {"new_list": 1, "accepted_list": 1, "in_progress_list": 1,
                                                   "done_list": 0, "archive_list": 0, "deleted_list": 0}},
    }


def card(i, title, typ, status, est, cur, description="", checklist=()):
    c = {"name": "story", "id": i, "number": i, "title": title, "description": description,
         "uuid": "00000000-0000-4000-8000-%012d" % i, "type": typ, "status": status, "estimation": est,
         "current_estimation": cur, "create_date": T0 + i * 3600, "modify_date": T0 + i * 3600 + 60}
    if checklist:
        c["checklist"] = [{"name": "chlistitem", "text": t, "checked": "true" if done else "false",
                           "uuid": "00000000-0000-4000-9000-%06d%06d" % (i, k)}
                          for k, (t, done) in enumerate(checklist)]
    return c


def write(name, doc):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


# The board of about forty cards shown in the screenshots.
TITLES = [
    (2, "Import boards from CSV files"), (1, "Crash when a card title is empty"), (4, "Nightly build on the CI server"),
    (8, "Release 1.3 for Linux and Windows"), (16, "Write the user guide chapter on filters"),
    (32, "Milestone: first public beta"), (2, "Drag cards between columns with the keyboard"),
    (1, "Progress label rounds 99.995% up"), (2, "Dark theme: higher contrast for captions"),
    (4, "Move the project file writer to its own module"), (2, "Search in comments and descriptions"),
    (1, "Window opens off screen after unplugging a monitor"), (16, "Update the screenshots on the web page"),
    (2, "Export the project report as OpenDocument"), (4, "Fuzz the project loader"),
    (2, "Card colours by type"), (1, "Save as loses the file store"), (8, "Release 1.2.2 (maintenance)"),
    (2, "Polish translation of the help pages"), (4, "Benchmark: 10,000 cards"),
    (2, "Statistics window with a bar chart"), (1, "Ctrl+S saves an unchanged project"),
    (16, "Answer the forum questions about start-up modes"), (2, "Activity log filter by card type"),
    (32, "Milestone: feature freeze"), (2, "Attach files to a card"), (1, "Tooltip stays after the window closes"),
    (4, "Reproducible builds"), (2, "Checklist items can be reordered"), (2, "In-progress limit per project"),
    (1, "Copy card to clipboard drops the last line"), (16, "Plan the next sprint"),
    (2, "Links relative to the project folder"), (2, "Show the number of comments on the folded card"),
    (4, "Static analysis in the CI pipeline"), (1, "Accented letters in file names"),
    (2, "Undo the last card move"), (8, "Release 1.1"), (2, "Remember the window size"),
    (16, "Clean up the issue tracker"), (2, "Archive old cards in one go"), (1, "Empty project name shows a blank"),
]
# Cards per column: archive, done, in progress, accepted, new, deleted.
SPREAD = [3, 8, 6, 9, 12, 4]
ESTIMATES = [2, 4, 8, 16, 32, 64]
STATES = {"window_archive": [256], "window_done": [64], "window_in_progress": [8, 16, 32],
          "window_in_accepted": [2, 4], "window_new": [1], "window_deleted": [128]}

doc = header("Velmora 1.3 development board", "The cards of the next release.", 5, len(TITLES))
n = 0
for (key, _), count in zip(LISTS, SPREAD):
    cards = []
    for k in range(count):
        typ, title = TITLES[n]
        n += 1
        states = STATES[key]
        status = states[k % len(states)]
        est = 1 if status in (1, 2) and k % 2 == 0 else ESTIMATES[n % len(ESTIMATES)]
        cur = 2 if status in (64, 256) else est
        checklist = ()
        if n % 5 == 0:
            checklist = (("Write the code", True), ("Write the tests", n % 2 == 0), ("Update the help", False))
        cards.append(card(n, title, typ, status, est, cur, "Card %d of the fixture board." % n, checklist))
    doc[key] = cards
doc["comments"] = {"max_comment_id": 2, "max_comment_number": 2, "items": [
    {"id": 1, "story_id": 13, "uuid": "00000000-0000-4000-a000-000000000001", "number": 1, "create_date": T0 + 9000,
     "text": "Reproduced with two monitors."},
    {"id": 2, "story_id": 15, "uuid": "00000000-0000-4000-a000-000000000002", "number": 2, "create_date": T0 + 9100,
     "text": "Seed corpus is in fuzz/corpus."}]}
doc["links"] = {"max_link_id": 1, "max_link_number": 1, "items": [
    {"id": 1, "type": 1, "story_id": 14, "uuid": "00000000-0000-4000-b000-000000000001", "number": 1,
     "create_date": T0 + 9200, "target": "https://example.org/odf", "name": "OpenDocument", "deleted": "false"}]}
write("tablica_40.velm", doc)

# A small project with a comment, a web link and a stored file (its file store
# folder lies beside it).
doc = header("Mały projekt", "Karty, komentarze, linki i magazyn plików.", 0, 3)
for key, _ in LISTS:
    doc[key] = []
doc["window_new"] = [card(1, "Pierwsza karta", 2, 1, 1, 1, "Opis pierwszej karty", (("Punkt", False),))]
doc["window_in_progress"] = [card(2, "Druga karta", 1, 8, 8, 8)]
doc["window_done"] = [card(3, "Trzecia karta", 4, 64, 4, 2)]
doc["comments"] = {"max_comment_id": 1, "max_comment_number": 1, "items": [
    {"id": 1, "story_id": 1, "uuid": "00000000-0000-4000-a000-000000000011", "number": 1, "create_date": T0,
     "text": "Komentarz do pierwszej karty"}]}
doc["links"] = {"max_link_id": 2, "max_link_number": 2, "items": [
    {"id": 1, "type": 1, "story_id": 1, "uuid": "00000000-0000-4000-b000-000000000011", "number": 1,
     "create_date": T0, "target": "https://example.org", "name": "Strona", "deleted": "false"},
    {"id": 2, "type": 32, "story_id": 2, "uuid": "00000000-0000-4000-b000-000000000012", "number": 2,
     "create_date": T0, "target": "2/notatki.txt", "name": "notatki.txt", "deleted": "false"}]}
write("projekt_z_magazynem.velm", doc)
os.makedirs(os.path.join(OUT, "projekt_z_magazynem_fstore", "2"), exist_ok=True)
with open(os.path.join(OUT, "projekt_z_magazynem_fstore", "2", "notatki.txt"), "w", encoding="utf-8") as f:
    f.write("Notatki do drugiej karty.\n")

# Loads, with warnings: list entries that are no card, a comment of no card.
doc = header("Z ostrzeżeniami", "", 2, 2)
for key, _ in LISTS:
    doc[key] = []
doc["window_new"] = [card(2, "Dobra karta", 2, 1, 1, 1), 5, {"name": "Story", "id": 9}]
doc["comments"] = {"max_comment_id": 1, "max_comment_number": 1, "items": [
    {"id": 1, "story_id": 99, "uuid": "x", "number": 1, "create_date": T0, "text": "sierota"}]}
write("z_ostrzezeniami.velm", doc)

# Not JSON at all.
with open(os.path.join(OUT, "uszkodzony.velm"), "w", encoding="utf-8") as f:
    f.write('{"file": {"format": "velm", "version": 3}, "window_new": [\n')
