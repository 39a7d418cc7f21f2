#!/usr/bin/python3
"""The web explorer's speed in headless Chromium against a real server:

  size        the page's files together (bytes, before compression)
  navigation  from the navigation's start to the link's analysis shown,
              by the Performance API (the page marks "analysis-shown"),
              median of 10 loads (after one not counted), each of a position
              not asked for before
  click       from a press on a square to the new analysis shown (marks
              "square-pressed" and "analysis-shown"), median of 10 presses
              that each make a position of ten pieces not seen before

  bench/web_benchmark.py --server BUILD/src/server/staircase-server --data DIR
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
START = 'c3,d3,e3,f3,c4,d4,e4,c5,d5,c6'
RUNS = 10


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


def page_size():
    files = [path for path in WEB_DIR.iterdir() if path.suffix in ('.html', '.css', '.js', '.svg')]
    return sum(path.stat().st_size for path in files), len(files)


def wait_shown(driver, key):
    WebDriverWait(driver, 30).until(lambda d: d.execute_script('return document.body.dataset.shown') == key)


def navigation_times(driver, url):
    # Positions one move from the start: each load asks the server anew.
    # One load first, not counted, so that the browser's own start-up (its
    # first process, compiling the page) is not in the figure.
    times = []
    moved = ['c3,d3,e3,f3,c4,d4,e4,c5,d5,' + square for square in ('c7', 'd7', 'e7', 'f7', 'g7', 'h7', 'd6', 'e6', 'f6', 'g6', 'h6')]
    driver.get(url + '/?p=' + START)
    wait_shown(driver, START)
    for key in moved[:RUNS]:
        driver.get(url + '/?p=' + key)
        wait_shown(driver, key)
        times.append(driver.execute_script('return performance.getEntriesByName("analysis-shown")[0].startTime'))
    return times


def click_times(driver, url):
    # In editing, c6 comes off and each press then puts the tenth piece on a
    # square of its own: the analysis of a new position every time.
    driver.get(url + '/?p=' + START)
    wait_shown(driver, START)
    driver.find_element(By.ID, 'edit').click()
    square = lambda name: driver.find_element(By.CSS_SELECTOR, '.square-button[data-square="%s"]' % name)
    square('c6').click()
    times = []
    for name in ('c7', 'd7', 'e7', 'f7', 'g7', 'h7', 'd6', 'e6', 'f6', 'g6', 'h6')[:RUNS]:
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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--server')
    parser.add_argument('--data', default='.')
    parser.add_argument('--url')
    options = parser.parse_args()
    if not options.server and not options.url:
        parser.error('--server or --url is required')
    server = None
    if options.url:
        url = options.url.rstrip('/')
    else:
        server, url = start_server(options.server, options.data)
    profile = tempfile.mkdtemp(prefix='staircase-bench-')
    driver = browser(profile)
    try:
        size, count = page_size()
        navigation = navigation_times(driver, url)
        clicks = click_times(driver, url)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
        if server is not None:
            server.terminate()
            server.wait(timeout=10)
    print('page files      %d bytes in %d files (bar: 61440)' % (size, count))
    print('navigation      median %.1f ms, range %.1f..%.1f (bar: 300)' %
          (statistics.median(navigation), min(navigation), max(navigation)))
    print('click           median %.1f ms, range %.1f..%.1f (bar: 50)' %
          (statistics.median(clicks), min(clicks), max(clicks)))


if __name__ == '__main__':
    main()
