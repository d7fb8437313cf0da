# The two commands of the README: `make run` builds and starts Palvio in its tournament
# directory, `make test` builds and runs every test. `make install` puts the program and its
# manual page under PREFIX (inside DESTDIR when staging a package); `make uninstall` takes
# them away again. What is installed where is CMake's install rules; the build passes them
# PREFIX, BINDIR and MANDIR.
DIR ?= torneo
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
CMAKE_FLAGS ?=
CTEST_ARGS ?=
PREFIX ?= /usr/local
BINDIR ?= $(PREFIX)/bin
MANDIR ?= $(PREFIX)/share/man

WINDOWS_BUILD ?= build-windows
WINDOWS_TEST_BUILD ?= build-windows-test
VERSION := $(shell sed -n 's/^project.palvio VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

.PHONY: run test build clean install uninstall windows windows-test format

build:
	@tools/ensure-deps.sh build
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPALVIO_BUILD_TESTS=OFF -DPALVIO_BUILD_BENCH=OFF \
	  -DCMAKE_INSTALL_PREFIX="$(PREFIX)" -DCMAKE_INSTALL_BINDIR="$(BINDIR)" -DCMAKE_INSTALL_MANDIR="$(MANDIR)" \
	  $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target palvio

run: build
	@mkdir -p "$(DIR)"
	@cd "$(DIR)" && "$(abspath $(BUILD))/palvio" $(ARGS)

test:
	@tools/ensure-deps.sh test
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TEST_BUILD) -j$(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j$(JOBS) $(CTEST_ARGS)

# PREFIX goes to the install too, for a build directory configured without it (the tests').
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The files to remove are the ones the install rules lay down, found by an install into a
# scratch directory.
uninstall: build
	@stage="$$(mktemp -d)" && trap 'rm -rf "$$stage"' EXIT && \
	DESTDIR="$$stage" cmake --install $(BUILD) --prefix "$(PREFIX)" >/dev/null && \
	find "$$stage" ! -type d | while IFS= read -r file; do \
	  echo "-- Removing: $(DESTDIR)$${file#"$$stage"}"; rm -f "$(DESTDIR)$${file#"$$stage"}"; \
	done

# Windows: palvio.exe cross-built with mingw-w64, and the zip a director unpacks in the
# tournament folder (the program, the guide, the manual page as text).
windows:
	@tools/ensure-deps.sh windows
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DPALVIO_BUILD_TESTS=OFF -DPALVIO_BUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j$(JOBS) --target palvio
	@rm -rf $(WINDOWS_BUILD)/zip && mkdir -p $(WINDOWS_BUILD)/zip/palvio-$(VERSION)
	@cp $(WINDOWS_BUILD)/palvio.exe docs/guida.md $(WINDOWS_BUILD)/zip/palvio-$(VERSION)/
	@MANWIDTH=80 man -l docs/palvio.1 2>/dev/null | col -bx | sed 's/$$/\r/' \
	  > $(WINDOWS_BUILD)/zip/palvio-$(VERSION)/palvio.txt
	@rm -f $(WINDOWS_BUILD)/palvio-$(VERSION)-windows.zip
	@cd $(WINDOWS_BUILD)/zip && zip -qr ../palvio-$(VERSION)-windows.zip palvio-$(VERSION)
	@echo "$(WINDOWS_BUILD)/palvio.exe, $(WINDOWS_BUILD)/palvio-$(VERSION)-windows.zip"

# The unit and screen tests cross-built for Windows and run under Wine, then palvio.exe's
# journey under Wine beside this system's build (from the test build of `make test`).
windows-test:
	@tools/ensure-deps.sh test windows
	@cmake -S . -B $(WINDOWS_TEST_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Debug -DPALVIO_BUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WINDOWS_TEST_BUILD) -j$(JOBS)
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TEST_BUILD) -j$(JOBS) --target wine_journey_tests
	@tools/run-windows-tests.sh $(WINDOWS_TEST_BUILD) $(TEST_BUILD)

# Formats every C++ file as .clang-format says; CI checks it (tools/check-format.sh).
format:
	@tools/ensure-deps.sh clang-format
	@tools/check-format.sh --fix

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-asan $(WINDOWS_BUILD) $(WINDOWS_TEST_BUILD)
