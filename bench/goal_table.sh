#!/bin/sh
# Prints the goals the benchmark programs reported (bench/bench_goal.h) as
# one table: name, value, goal, met or MISSED, and the figures behind them,
# each row followed by its baseline's name and what that baseline leaves out.
# Usage: bench/goal_table.sh GOALS_FILE
set -eu
file=${1:?usage: goal_table.sh GOALS_FILE}
if [ ! -s "$file" ]; then
  echo "No benchmark reported a goal."
  exit 0
fi
awk -F '\t' '
  { name[NR] = $1; value[NR] = $2; goal[NR] = $3; met[NR] = $4; detail[NR] = $5
    base[NR] = ($6 == "" ? "(none named)" : $6); out[NR] = ($7 == "" ? "(not stated)" : $7)
    if (length($1) > width) width = length($1)
    if ($4 == "met") ++good }
  END {
    printf "\n%-*s  %10s  %10s  %-6s  %s\n", width, "goal", "value", "at most", "", "figures"
    for (i = 1; i <= NR; ++i)
    { printf "%-*s  %10s  %10s  %-6s  %s\n", width, name[i], value[i], goal[i], met[i], detail[i]
      printf "%-*s  baseline %s, leaving out: %s\n", width, "", base[i], out[i] }
    printf "%d of %d goals met.\n", good, NR
  }' "$file"
