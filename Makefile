BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps program build run test bench install package clean

all: build

deps:
	bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The program and its database tool only.
program: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target lumivarte lumivarte-dados

# Everything: the program, the tool, the tests and the benchmarks.
build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Creates a demonstration database beside the program when none is there, then starts it.
run: program
	@if [ ! -f $(BUILD)/bin/dados.ABS ]; then $(BUILD)/bin/lumivarte-dados criar $(BUILD)/bin/dados.ABS --demo; fi
	$(BUILD)/bin/lumivarte

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bin/bench_table
	$(BUILD)/bin/bench_checkin
	$(BUILD)/bin/bench_house
	$(BUILD)/bin/bench_start
	$(BUILD)/bin/bench_login
	$(BUILD)/bin/bench_lookup
	$(BUILD)/bin/bench_idle
	$(BUILD)/bin/bench_account
	$(BUILD)/bin/bench_closing
	$(BUILD)/bin/bench_cashclosing
	$(BUILD)/bin/bench_cashqueries
	$(BUILD)/bin/bench_conferir
	$(BUILD)/bin/bench_backup
	bash scripts/with-test-server.sh $(BUILD)/bin/bench_backends || { [ $$? -eq 77 ] && $(BUILD)/bin/bench_backends; }
	bash scripts/with-test-server.sh $(BUILD)/bin/bench_migrate || [ $$? -eq 77 ]

# Installs into PREFIX (default /usr/local; DESTDIR= stages it elsewhere).
PREFIX ?= /usr/local
install: program
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, build/lumivarte_<version>_<arch>.deb.
package: program
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
