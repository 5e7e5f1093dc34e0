// The please-wait window the database reader shows while it opens a file.
#pragma once

void InstallDatabaseProgress();
