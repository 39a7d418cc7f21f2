#!/usr/bin/python3
"""The web explorer's speed in headless Chromium against a real server,
side by side with another build's page (today's) when one is given:

  size        the page's files together (bytes, before compression): the
              source files, and the files as the server serves them
              (comments and indentation taken out at build time)
  navigation  from the navigation's start to the link's analysis shown,
              by the Performance API (the page marks "analysis-shown"),
              median of 10 loads per round (after one not counted), each of
              a position not asked for before
  click       from a press on a square to the new analysis shown (marks
              "square-pressed" and "analysis-shown"), median of 10 presses
              per round that each make a position not seen before

  bench/web_benchmark.py --server BUILD/src/server/staircase-server --data DIR
      [--served BUILD/src/server/web/served]
      [--compare-server OLD/src/server/staircase-server --compare-dir OLD_SOURCE/src/server/web]
      [--rounds N]    (rounds of each page, alternated; default 3)
  bench/web_benchmark.py --url http://127.0.0.1:8080     (a server already running)

Run with Debian's python3 (python3-selenium, chromium, chromium-driver).
"""

import argparse
import pathlib
import shutil
import socket
import statistics
import subprocess
import tempfile
import time
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

WEB_DIR = pathlib.Path(__file__).resolve().parent.parent / 'src' / 'server' / 'web'
PAGE_FILES = ('.html', '.css', '.js', '.svg', '.webmanifest')
START = 'c3,d3,e3,f3,c4,d4,e4,c5,d5,c6'
RUNS = 10
# Squares after d5 in the board's order, so that the start's nine pieces
# below c6 and one of them make a position's key as the page writes it.
SQUARES = ('c7', 'd7', 'e7', 'f7', 'g7', 'h7', 'd6', 'e6', 'f6', 'g6', 'h6', 'e5', 'f5', 'g5', 'h5', 'c8', 'd8',
           'e8', 'f8', 'g8', 'h8')


def start_server(binary, data):
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        port = probe.getsockname()[1]
    server = subprocess.Popen([binary, '--data', data, '--bind', '127.0.0.1:%d' % port, '--quiet'],
                              stdout=subprocess.DEVNULL)
    url = 'http://127.0.0.1:%d' % port
    for _ in range(600):
        try:
            with urllib.request.urlopen(url + '/api/health', timeout=5):
                return server, url
        except OSError:
            if server.poll() is not None:
                raise SystemExit('staircase-server ended with status %d' % server.returncode)
            time.sleep(0.2)
    server.kill()
    raise SystemExit('staircase-server did not answer')


def browser(profile):
    chrome = webdriver.ChromeOptions()
    chrome.binary_location = '/usr/bin/chromium'
    for flag in ('--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--disable-dev-shm-usage', '--window-size=1280,900', '--user-data-dir=' + profile):
        chrome.add_argument(flag)
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=chrome)


def page_size(folder):
    files = [path for path in pathlib.Path(folder).iterdir() if path.suffix in PAGE_FILES]
    return sum(path.stat().st_size for path in files), len(files)


def wait_shown(driver, key):
    WebDriverWait(driver, 30).until(lambda d: d.execute_script('return document.body.dataset.shown') == key)


def open_page(driver, url, key):
    # The first visit's explanation is taken as read, as a player's second
    # visit finds it.
    driver.get(url + '/?p=' + key)
    driver.execute_script('localStorage.setItem("staircase.explained", "1")')
    driver.get(url + '/?p=' + key)
    wait_shown(driver, key)


def navigation_times(driver, url, squares):
    # Positions one move from the start: each load asks the server anew.
    # The start's load first, not counted, so that the browser's own
    # start-up (its first process, compiling the page) is not in the figure.
    times = []
    open_page(driver, url, START)
    for square in squares:
        key = 'c3,d3,e3,f3,c4,d4,e4,c5,d5,' + square
        driver.get(url + '/?p=' + key)
        wait_shown(driver, key)
        times.append(driver.execute_script('return performance.getEntriesByName("analysis-shown")[0].startTime'))
    return times


def click_times(driver, url, squares):
    # In editing, c6 comes off and each press then puts the tenth piece on a
    # square of its own: the analysis of a new position every time.
    open_page(driver, url, START)
    menu = driver.find_elements(By.ID, 'menu-button')
    if menu:
        menu[0].click()
    driver.find_element(By.ID, 'edit').click()
    square = lambda name: driver.find_element(By.CSS_SELECTOR, '.square-button[data-square="%s"]' % name)
    square('c6').click()
    times = []
    for name in squares:
        driver.execute_script('performance.clearMarks()')
        square(name).click()
        key = 'c3,d3,e3,f3,c4,d4,e4,c5,d5,' + name
        wait_shown(driver, key)
        times.append(driver.execute_script(
            'const press = performance.getEntriesByName("square-pressed").pop();'
            'const shown = performance.getEntriesByName("analysis-shown").pop();'
            'return shown.startTime - press.startTime;'))
        square(name).click()
    return times


def figures(times):
    return 'median %6.1f ms, range %.1f..%.1f' % (statistics.median(times), min(times), max(times))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--server')
    parser.add_argument('--data', default='.')
    parser.add_argument('--url')
    parser.add_argument('--served', help="the folder of the files as served (the build's src/server/web/served)")
    parser.add_argument('--compare-server', help="another build's server, whose page is measured alongside")
    parser.add_argument('--compare-dir', help="that page's source folder, to weigh its files")
    parser.add_argument('--rounds', type=int, default=3)
    options = parser.parse_args()
    if not options.server and not options.url:
        parser.error('--server or --url is required')
    servers = []
    pages = {}
    try:
        if options.url:
            pages['this page'] = options.url.rstrip('/')
        else:
            server, url = start_server(options.server, options.data)
            servers.append(server)
            pages['this page'] = url
        if options.compare_server:
            server, url = start_server(options.compare_server, options.data)
            servers.append(server)
            pages['compared page'] = url
        results = {name: {'navigation': [], 'click': []} for name in pages}
        # Rounds alternate between the pages, each in a fresh browser with its
        # own positions, so that the machine's load falls on both alike and no
        # answer comes from a cache.
        for round_number in range(options.rounds):
            squares = [SQUARES[(round_number * 7 + k) % len(SQUARES)] for k in range(RUNS)]
            for name, url in pages.items():
                profile = tempfile.mkdtemp(prefix='staircase-bench-')
                driver = browser(profile)
                try:
                    results[name]['navigation'] += navigation_times(driver, url, squares)
                    results[name]['click'] += click_times(driver, url, squares)
                finally:
                    driver.quit()
                    shutil.rmtree(profile, ignore_errors=True)
    finally:
        for server in servers:
            server.terminate()
            server.wait(timeout=10)
    size, count = page_size(WEB_DIR)
    print('this page: source files %d bytes in %d files (bar: 61440)' % (size, count))
    if options.served:
        size, count = page_size(options.served)
        print('this page: served files %d bytes in %d files (bar: 61440)' % (size, count))
    if options.compare_dir:
        size, count = page_size(options.compare_dir)
        print('compared page: files    %d bytes in %d files' % (size, count))
    for name in pages:
        print('%-13s navigation  %s (bar: 200)' % (name, figures(results[name]['navigation'])))
        print('%-13s click       %s (bar: 30)' % (name, figures(results[name]['click'])))
    if len(pages) == 2:
        this, other = (results[name] for name in pages)
        for measure in ('navigation', 'click'):
            print('ratio %-10s this / compared: %.2f' % (
                measure, statistics.median(this[measure]) / statistics.median(other[measure])))


if __name__ == '__main__':
    main()
