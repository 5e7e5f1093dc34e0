#!/usr/bin/env python3
"""Judges the browse words of a database compiled from a benchmark corpus.

    judge_browse.py BLDUMP DATABASE WORDS.tsv

WORDS.tsv is what write_corpus wrote beside the corpus: each word with what
it is to a reader ("topic", "weak", "filler"). A browse word is looked up
in lower case, then without a plural or possessive "s"; numbers are weak,
and words the corpus does not list (the words its question frames are
written with: "statements", "correct", "happened") are filler. Prints the
counts by kind, how many questions the words lead to, and the words of
each kind that is not a topic.
"""
import re
import subprocess
import sys


def main():
    bldump, database, words_file = sys.argv[1:4]
    kinds = {}
    for line in open(words_file, encoding="utf-8"):
        word, kind = line.rstrip("\n").split("\t")
        word = word.lower()
        # A word listed twice keeps its first kind: topics are listed first.
        kinds.setdefault(word, kind)
    dump = subprocess.run([bldump, database], capture_output=True, text=True, check=True).stdout
    section = dump.split("\nBrowse words\n", 1)[1].split("\n\n", 1)[0]
    words = []
    for line in section.splitlines():
        m = re.match(r"\s+(.+?)\s+\((\d+) questions?\)", line)
        if m:
            words.append((m.group(1), int(m.group(2))))
    questions = int(re.search(r"Questions\s+(\d+)", dump).group(1))

    def kind_of(word):
        if " " in word:  # a name of two words is as good as its best word
            order = ["filler", "weak", "topic"]
            return max((kind_of(part) for part in word.split()), key=order.index)
        w = word.lower()
        if re.fullmatch(r"[\d,.]+", w):
            return "weak"
        for form in (w, w[:-1] if w.endswith("s") else None, w[:-2] if w.endswith("es") else None):
            if form and form in kinds:
                return kinds[form]
        return "filler"

    by_kind = {"topic": [], "weak": [], "filler": []}
    for word, count in words:
        by_kind[kind_of(word)].append((word, count))
    total = len(words)
    print(f"{total} browse words for {questions} questions")
    for kind in ("topic", "weak", "filler"):
        n = len(by_kind[kind])
        print(f"  {kind:7} {n:5} ({100 * n / max(total, 1):.0f}%)")
    counts = sorted(c for _, c in words)
    if counts:
        in_range = sum(1 for c in counts if 10 <= c <= 500)
        print(f"  questions per word: min {counts[0]}, median {counts[len(counts) // 2]}, max {counts[-1]};"
              f" {in_range} words lead to 10-500 questions")
    for kind in ("weak", "filler"):
        listed = ", ".join(f"{w} ({c})" for w, c in sorted(by_kind[kind], key=lambda x: -x[1]))
        print(f"\n{kind}: {listed}")
    top = sorted(by_kind["topic"], key=lambda x: -x[1])[:40]
    print("\nbiggest topics: " + ", ".join(f"{w} ({c})" for w, c in top))


if __name__ == "__main__":
    main()
