# The two commands of the README: `make run` builds and starts Palvio in its tournament
# directory, `make test` builds and runs every test. `make install` puts the program and its
# manual page under PREFIX (inside DESTDIR when staging a package); `make uninstall` takes
# them away again.
DIR ?= torneo
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
BINDIR ?= $(PREFIX)/bin
MANDIR ?= $(PREFIX)/share/man

.PHONY: run test build clean install uninstall

build:
	@tools/ensure-deps.sh build
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPALVIO_BUILD_TESTS=OFF -DPALVIO_BUILD_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target palvio

run: build
	@mkdir -p "$(DIR)"
	@cd "$(DIR)" && "$(abspath $(BUILD))/palvio" $(ARGS)

test:
	@tools/ensure-deps.sh test
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TEST_BUILD) -j$(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j$(JOBS)

install: build
	install -d "$(DESTDIR)$(BINDIR)" "$(DESTDIR)$(MANDIR)/man1"
	install -m 755 "$(BUILD)/palvio" "$(DESTDIR)$(BINDIR)/palvio"
	install -m 644 docs/palvio.1 "$(DESTDIR)$(MANDIR)/man1/palvio.1"

uninstall:
	rm -f "$(DESTDIR)$(BINDIR)/palvio" "$(DESTDIR)$(MANDIR)/man1/palvio.1"

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-asan
