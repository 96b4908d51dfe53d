# The two entry points: `make run` builds and starts the game, `make test` builds and passes the tests.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup build run test test-sanitize fuzz format

setup:
	@bash scripts/setup.sh

build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# The game alone: the tests and benchmarks are for `make test`.
run: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target brawlmere
	./build/release/brawlmere $(ARGS)

test: build
	ctest --preset release -j $(JOBS)

test-sanitize: setup
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

fuzz: setup
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

format:
	find app engine game tests bench fuzz server -name '*.[ch]pp' 2>/dev/null | xargs clang-format -i
