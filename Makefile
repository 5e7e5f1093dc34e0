# Brainlark: `make run` plays the bundled quiz, `make test` runs every test.
# Both install what a fresh Debian machine lacks, then build in build/.

BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# ccache, where installed, makes rebuilds in several checkouts cheap.
CMAKE_GEN  += $(shell command -v ccache >/dev/null 2>&1 && \
                echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache")

# Debian packages the build, the tests and the tools need.
PACKAGES := cmake g++ make ninja-build pkg-config libgtest-dev libgmock-dev \
            libbenchmark-dev libsdl2-dev libpng-dev zlib1g-dev libicu-dev \
            nlohmann-json3-dev clang libclang-rt-14-dev xvfb xauth xdotool \
            xfonts-75dpi libx11-dev libxtst-dev libxdamage-dev x11-utils openbox \
            imagemagick clang-format

PREFIX     ?= /usr/local
# What the browser build and its test need in addition. Debian's emscripten
# works offline once its optimiser finds Debian's own node modules.
WEB_PACKAGES := emscripten chromium chromium-driver python3-selenium
# What `make package` checks the .deb with.
PACKAGE_PACKAGES := lintian
WEB_SITE   ?= build-web
WEB_BUILD  ?= build-web.cmake
WEB_PORT   ?= 8080
export NODE_PATH := /usr/share/nodejs

.PHONY: all deps deps-web deps-package build installables run test test-unit test-fuzz test-web data format bench soak web serve install package clean

# A plain `make` builds and regenerates the committed data files.
all: build data

deps-web: PACKAGES := $(WEB_PACKAGES)
deps-package: PACKAGES := $(PACKAGE_PACKAGES)
deps deps-web deps-package:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null || exit 1; \
	  else \
	    echo "Missing packages. Install them with:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBL_WERROR=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The game on the bundled sample database.
run: build
	cd data && ../$(BUILD)/startup/bl BRAINLRK

# Regenerates the committed data files (font, sample database, icons,
# picture) from their sources.
data: build
	cmake --build $(BUILD) --target data -j $(JOBS)

test: test-unit test-fuzz test-web

# Lays the C++ sources out in the house style (.clang-format); the test
# format_check, part of test-unit, holds the tree to it.
format: deps
	cmake -DSOURCE_DIR=$(CURDIR) -DFIX=ON \
	  -DCLANG_FORMAT=$$(command -v clang-format-14 || command -v clang-format) \
	  -P cmake/CheckFormat.cmake

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test suite again, the fuzz targets briefly and the short soak, in a
# clang build with AddressSanitizer (leaks checked too) and
# UndefinedBehaviorSanitizer. System libraries' own leaks are suppressed.
SANITIZER_ENV := LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp \
                 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
test-fuzz: deps
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || \
	  CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBL_FUZZ=ON -DBL_BENCH=OFF -DBL_WERROR=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	cd $(FUZZ_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -LE soak

# The long sanitizer soak: 200 random games under ASan and UBSan.
soak: test-fuzz
	cd $(FUZZ_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -L soak

# The game for a browser: a static folder with index.html, .js, .wasm and
# .data, to be served by any web server.
web: deps-web
	@[ -f $(WEB_BUILD)/CMakeCache.txt ] || \
	  emcmake cmake -S . -B $(WEB_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
	    -DBL_WEB_SITE=$(CURDIR)/$(WEB_SITE)
	cmake --build $(WEB_BUILD) -j $(JOBS) --target web_site

# Plays it at http://localhost:$(WEB_PORT)/ (this machine only).
serve: web
	@echo "Open http://localhost:$(WEB_PORT)/ in a browser; Ctrl+C stops the server."
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_SITE)

# The browser build in headless Chromium, against the headless backend's
# snapshots of the same seeded game.
test-web: build web
	/usr/bin/python3 tests/web/web_test.py --site $(WEB_SITE) --bl $(BUILD)/startup/bl \
	  --bldc $(BUILD)/tools/bldc/bldc --data data

bench: build
	@for b in $$(find $(BUILD)/bench -type f -executable -name '*bench*'); do echo "== $$b"; $$b; done

# Only what is installed: the three programs and the compressed documents
# (no tests, no benchmarks).
installables: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target installables

# The programs, data files, desktop entry, icons and manual pages under
# PREFIX (default /usr/local); DESTDIR is honoured for staging.
install: installables
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same files under /usr, in $(BUILD), checked by
# lintian: any error or warning fails it.
package: installables deps-package
	cd $(BUILD) && rm -f brainlark_*.deb && cpack -G DEB
	lintian --fail-on error,warning --tag-display-limit 0 $(BUILD)/brainlark_*.deb

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(WEB_SITE) $(WEB_BUILD)
