"""The web explorer in headless Chromium, driven by Selenium, against a real
staircase-server on a free loopback port with the full table. Every distance
and total the page shows is held to `staircase-cli analyse --json`; the
layout is checked at five screen sizes, accessibility with axe-core.

Usage: web_explorer_test.py --server BIN --cli BIN --data DIR --axe axe.min.js
       [--shots DIR]   (wide and phone screenshots are written there)
       [--url URL]     (a server already running instead of --server)
"""

import argparse
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

START = 'c3,d3,e3,f3,c4,d4,e4,c5,d5,c6'
HOUSE = 'h5,g6,h6,f7,g7,h7,e8,f8,g8,h8'
# A wait that only guards against a page that never answers; no test
# depends on how long anything takes.
PATIENCE = 30

options = None


def cli_json(*arguments):
    answer = subprocess.run([options.cli, *arguments, '--json', '--data', options.data],
                            check=True, capture_output=True, text=True)
    return json.loads(answer.stdout)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


def start_server():
    port = free_port()
    server = subprocess.Popen([options.server, '--data', options.data, '--bind', '127.0.0.1:%d' % port, '--quiet'],
                              stdout=subprocess.DEVNULL)
    url = 'http://127.0.0.1:%d' % port
    deadline = time.monotonic() + 120
    while True:
        if server.poll() is not None:
            raise RuntimeError('staircase-server ended with status %d' % server.returncode)
        try:
            with urllib.request.urlopen(url + '/api/health', timeout=5):
                return server, url
        except OSError:
            if time.monotonic() > deadline:
                server.kill()
                raise
            time.sleep(0.2)


def png_size(data):
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    return struct.unpack('>II', data[16:24])


# The screen sizes every layout case runs at: phones, a tablet, two desktops.
SCREENS = ((360, 740), (390, 844), (768, 1024), (1280, 800), (1920, 1080))

# A server that lists several variants, as the page sees it: /api/variants
# and the analyses of other variants answered inside the page, every other
# request by the real server.
VARIANTS_STUB = r"""
const list = {variants: [
  {name: '6x6-10', size: 6, pieces: 10, placements: 254186856, default: true},
  {name: '8x8-9', size: 8, pieces: 9, placements: 27540584512, default: false},
  {name: '4x4-3', size: 4, pieces: 3, placements: 560, default: false}]};
const real = window.fetch.bind(window);
window.stubbedRequests = [];
window.fetch = (url, options) => {
  const u = new URL(url, location.href);
  if (u.pathname === '/api/variants') return Promise.resolve(new Response(JSON.stringify(list)));
  if (u.searchParams.has('variant')) {
    window.stubbedRequests.push(u.pathname + u.search);
    const squares = u.searchParams.get('position').split(',');
    return Promise.resolve(new Response(JSON.stringify({position: squares, index: 7, distance: 3,
      moves: [{move: 'e5f6', path: ['e5', 'f6'], total: 3, index: 8}],
      pieces: Object.fromEntries(squares.map(s => [s, s === 'e5' ? 3 : null]))})));
  }
  return real(url, options);
};
"""


def expected_labels(moves):
    texts = [move['move'] for move in moves]
    return [move['move'] if texts.count(move['move']) == 1 else '-'.join(move['path']) for move in moves]


class WebExplorer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = None
        if options.url:
            cls.url = options.url.rstrip('/')
        else:
            cls.server, cls.url = start_server()
        cls.profile = tempfile.mkdtemp(prefix='staircase-chromium-')
        chrome = webdriver.ChromeOptions()
        chrome.binary_location = '/usr/bin/chromium'
        for flag in ('--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--disable-dev-shm-usage', '--force-device-scale-factor=1', '--window-size=1280,900',
                     '--user-data-dir=' + cls.profile, '--lang=ru'):
            chrome.add_argument(flag)
        chrome.add_experimental_option('prefs', {'intl.accept_languages': 'ru-RU,ru,en'})
        cls.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=chrome)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)
        if cls.server is not None:
            cls.server.terminate()
            cls.server.wait(timeout=10)

    def setUp(self):
        # Each case starts in Russian, the browser's first language, with the
        # first visit's explanation already closed.
        self.driver.set_window_size(1280, 900)
        self.open('/')
        self.driver.execute_script('localStorage.clear(); localStorage.setItem("staircase.explained", "1")')
        # No answer kept from an earlier case stands in for one not given.
        self.driver.execute_async_script('const done = arguments[arguments.length - 1];'
                                         'caches.delete("staircase-answers").then(done, done);')
        self.open('/')

    # ---- helpers --------------------------------------------------------------

    def open(self, link):
        self.driver.get(self.url + link)
        self.wait_idle()

    def wait(self, condition, message=''):
        return WebDriverWait(self.driver, PATIENCE).until(lambda driver: condition(), message)

    def wait_idle(self):
        self.wait(lambda: self.driver.execute_script(
            'return document.readyState === "complete" && document.body.dataset.busy === undefined'
            ' && document.getElementById("language").options.length > 0'))

    def shown(self):
        return self.driver.execute_script('return document.body.dataset.shown')

    def wait_shown(self, key):
        self.wait(lambda: self.shown() == key, 'analysis of %s not shown' % key)

    def text(self, element_id):
        return self.driver.find_element(By.ID, element_id).text

    def rows(self):
        return self.driver.execute_script(
            'return Array.from(document.querySelectorAll("#moves tbody tr"),'
            ' row => Array.from(row.cells, cell => cell.textContent))')

    def piece_numbers(self):
        return self.driver.execute_script(
            'const shown = {}; const numbers = document.querySelectorAll(".piece-number");'
            'document.querySelectorAll(".square-button").forEach(button => {'
            '  const name = button.dataset.square;'
            '  const square = "cdefgh".indexOf(name[0]) + 6 * (Number(name[1]) - 3);'
            '  if (/, (фишка|piece)/.test(button.getAttribute("aria-label")))'
            '    shown[name] = numbers[square].textContent;'
            '});'
            'return shown;')

    def square(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, '.square-button[data-square="%s"]' % name)

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def menu(self, element_id):
        """Clicks a button of the menu, opening the menu first."""
        if not self.driver.find_element(By.ID, element_id).is_displayed():
            self.click('menu-button')
        self.click(element_id)

    def type_position(self, typed):
        self.menu('position-input')
        field = self.driver.find_element(By.ID, 'position-input')
        field.clear()
        field.send_keys(typed)
        self.click('show-position')

    def query(self):
        return urllib.parse.urlsplit(self.driver.current_url).query

    def targets(self):
        return sorted(self.driver.execute_script(
            'return Array.from(document.querySelectorAll(".square-button"))'
            '.filter(b => /, (можно пойти|a move goes here)$/.test(b.getAttribute("aria-label")))'
            '.map(b => b.dataset.square)'))

    def assert_agrees_with_tool(self, position):
        """The page's distance, rows and piece totals are the tool's."""
        tool = cli_json('analyse', position)
        self.assertEqual(self.text('distance'), str(tool['distance']))
        self.assertEqual(self.rows(), [[label, str(move['total'])]
                                       for label, move in zip(expected_labels(tool['moves']), tool['moves'])])
        expected = {square: '' if best is None else str(best) for square, best in tool['pieces'].items()}
        self.assertEqual(self.piece_numbers(), expected)

    def emulate(self, width, height):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': width, 'height': height, 'deviceScaleFactor': 1,
                                     'mobile': width < 800})

    def stub_clipboard(self):
        self.driver.execute_script(
            'window.copied = null;'
            'Object.defineProperty(navigator, "clipboard", {value: {writeText: text => {'
            '  window.copied = text; return Promise.resolve(); }}, configurable: true});'
            'Object.defineProperty(navigator, "share", {value: undefined, configurable: true});')

    # ---- cases ----------------------------------------------------------------

    def test_links_open_their_position_as_the_tool_analyses_it(self):
        near_house = 'g5,h5,g6,f7,g7,h7,e8,f8,g8,h8'
        # The page names the squares from c3 on, as the tool does.
        drawn = cli_json('random', '--distance', '9', '--count', '1', '--seed', '7')['position']
        for position in (START, near_house, ','.join(drawn), HOUSE):
            with self.subTest(position=position):
                self.open('/?p=' + position)
                self.wait_shown(position)
                self.assert_agrees_with_tool(position)
        self.open('/?p=' + START)
        self.assertEqual(self.text('distance'), '14')
        self.assertEqual(self.driver.title, '14 ходов до дома — Лесенка')
        self.assertEqual(self.square('c3').get_attribute('aria-label'), 'c3, фишка')
        self.assertEqual(self.square('h8').get_attribute('aria-label'), 'h8, пусто')
        index = cli_json('analyse', START)['index']
        self.open('/?i=%d' % index)
        self.wait_shown(START)
        self.assertEqual(self.query(), 'p=' + START)
        self.assert_agrees_with_tool(START)
        # Colours follow what a move costs over the best.
        classes = self.driver.execute_script(
            'return Array.from(document.querySelectorAll("#moves td.total"), cell => cell.className)')
        tool = cli_json('analyse', START)
        self.assertEqual(classes, ['total total-%d' % (move['total'] - tool['distance']) for move in tool['moves']])

    def test_rows_that_share_a_text_read_as_their_paths(self):
        # A position where several chains end on one square.
        position = 'c3,d3,f3,c4,e4,f4,c5,d5,f6,c6'
        key = 'c3,d3,f3,c4,e4,f4,c5,d5,c6,f6'
        self.open('/?p=' + position)
        self.wait_shown(key)
        labels = [row[0] for row in self.rows()]
        self.assertEqual(len(set(labels)), len(labels))
        self.assertTrue(any('-' in label for label in labels))
        self.assert_agrees_with_tool(key)

    def test_clicks_put_and_take_pieces_in_editing(self):
        self.open('/?p=' + START)
        self.wait_shown(START)
        self.menu('edit')
        self.assertEqual(self.driver.find_element(By.ID, 'edit').get_attribute('aria-pressed'), 'true')
        self.square('c3').click()
        self.wait(lambda: self.query() == 'p=d3,e3,f3,c4,d4,e4,c5,d5,c6')
        self.assertEqual(self.text('message'), 'Число фишек не равно 10')
        self.assertEqual(self.text('distance'), '')
        self.assertEqual(self.square('c3').get_attribute('aria-label'), 'c3, пусто')
        self.assertTrue(all(not button.is_enabled()
                            for button in self.driver.find_elements(By.CSS_SELECTOR, '#moves .move-button')))
        self.square('g7').click()
        edited = 'd3,e3,f3,c4,d4,e4,c5,d5,c6,g7'
        self.wait_shown(edited)
        self.assertEqual(self.query(), 'p=' + edited)
        self.assert_agrees_with_tool(edited)
        # Back undoes the edits one by one.
        self.driver.back()
        self.wait(lambda: self.query() == 'p=d3,e3,f3,c4,d4,e4,c5,d5,c6')
        self.driver.back()
        self.wait_shown(START)

    def test_bad_links_and_typed_positions_show_the_tools_message(self):
        cases = {
            'c3,d3,z9': 'Нет поля «z9»: поля — от c3 до h8.',
            'c3,c3': 'Поле «c3» названо дважды.',
            '12x': '«12x» — не номер позиции.',
            '254186856': 'Номера позиций — от 0 до 254186855, а не «254186856».',
        }
        links = {'/?p=' + typed if not typed[0].isdigit() else '/?i=' + typed: message
                 for typed, message in cases.items()}
        links['/?i='] = 'Позиция не задана.'
        for link, message in links.items():
            with self.subTest(link=link):
                self.open(link)
                self.wait(lambda: self.text('message') != '')
                self.assertEqual(self.text('message'), message)
                self.assertEqual(self.rows(), [])
                self.assertEqual(self.text('distance'), '')
        self.open('/?p=' + START)
        self.wait_shown(START)
        for typed, message in cases.items():
            with self.subTest(typed=typed):
                self.type_position(typed)
                self.wait(lambda: self.text('message') == message)
                self.assertEqual(self.query(), 'p=' + START)

    def test_a_typed_position_or_index_is_shown(self):
        self.open('/?p=' + START)
        self.wait_shown(START)
        for typed, key in (('h5 g6 h6 f7 g7 h7 e8 f8 g8 H8', HOUSE), (str(cli_json('analyse', START)['index']), START)):
            with self.subTest(typed=typed):
                self.type_position(typed)
                self.wait_shown(key)
                self.assertEqual(self.query(), 'p=' + key)

    def test_a_request_without_an_answer_offers_a_retry(self):
        self.driver.execute_cdp_cmd('Network.enable', {})
        self.driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': ['*/api/analyse*']})
        position = 'c3,d3,e3,f3,c4,d4,e4,c5,d5,h8'
        try:
            self.open('/?p=' + position)
            self.wait(lambda: self.text('message') != '')
            self.assertEqual(self.text('message'), 'Сервер не ответил.')
            self.assertTrue(self.driver.find_element(By.ID, 'retry').is_displayed())
            self.assertEqual(self.rows(), [])
            self.assertEqual(self.text('distance'), '')
        finally:
            self.driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': []})
        self.click('retry')
        self.wait_shown(position)
        self.assertEqual(self.text('message'), '')
        self.assertFalse(self.driver.find_element(By.ID, 'retry').is_displayed())
        self.assert_agrees_with_tool(position)

    def test_the_best_line_by_clicks_and_back_and_forward_within_the_page(self):
        self.open('/?p=' + START)
        self.wait_shown(START)
        # The page's Back does not leave it.
        self.assertFalse(self.driver.find_element(By.ID, 'back').is_enabled())
        self.assertFalse(self.driver.find_element(By.ID, 'forward').is_enabled())
        shown = [START]
        for distance in range(13, -1, -1):
            self.click('best-move')
            self.wait(lambda: self.text('distance') == str(distance) and self.shown() != shown[-1])
            shown.append(self.shown())
        self.assertEqual(shown[-1], HOUSE)
        self.assertFalse(self.driver.find_element(By.ID, 'best-move').is_enabled())
        for distance in range(1, 15):
            self.click('back')
            self.wait_shown(shown[-1 - distance])
            self.assertEqual(self.text('distance'), str(distance))
        self.assertFalse(self.driver.find_element(By.ID, 'back').is_enabled())
        self.assertEqual(urllib.parse.urlsplit(self.driver.current_url).netloc, urllib.parse.urlsplit(self.url).netloc)
        self.click('forward')
        self.wait_shown(shown[1])
        self.assert_agrees_with_tool(shown[1])

    def test_a_chosen_piece_shows_its_squares_and_a_drag_plays_a_move(self):
        self.open('/?p=' + START)
        self.wait_shown(START)
        tool = cli_json('analyse', START)
        reached = sorted({move['path'][-1] for move in tool['moves'] if move['path'][0] == 'c5'})
        self.square('c5').click()
        self.wait(lambda: self.targets() == reached)
        # A square no move of the piece reaches says why.
        self.square('h8').click()
        self.wait(lambda: self.text('message') != '')
        self.assertEqual(self.text('message'),
                         'Фишке с c5 не попасть на h8: туда не ведёт ни шаг, ни цепочка прыжков.')
        self.assertEqual(self.targets(), [])
        # A piece dragged to a square it reaches: the shortest chain there.
        to = 'e7' if 'e7' in reached else reached[-1]
        webdriver.ActionChains(self.driver).drag_and_drop(self.square('c5'), self.square(to)).perform()
        key = ','.join(sorted(START.replace('c5', to).split(','), key=lambda s: (s[1], s[0])))
        self.wait_shown(key)
        self.assertEqual(self.query(), 'p=' + key)
        self.assert_agrees_with_tool(key)

    def test_the_solution_plays_itself_to_the_house(self):
        self.open('/?p=g5,h5,g6,f7,g7,h7,e8,f8,g8,h8')
        self.menu('solution')
        self.wait(lambda: self.text('distance') == '0')
        self.wait(lambda: self.text('solution') == 'Показать решение')

    def test_a_training_hides_the_best_and_grades_a_line_with_one_bad_move(self):
        self.open('/?p=' + START)
        self.wait_shown(START)
        start = cli_json('analyse', START)
        costly = next(move for move in start['moves'] if move['total'] == 15 and len(move['path']) == 2)
        self.click('training')
        self.assertEqual(self.text('training-caption'), 'Тренировка: 14 ходов до дома')
        # No total, no colour, and an order by the rows' texts.
        rows = self.rows()
        self.assertEqual([row[1] for row in rows], [''] * len(start['moves']))
        labels = expected_labels(start['moves'])
        by_text = sorted(zip(labels, start['moves']), key=lambda pair: (pair[1]['move'], '-'.join(pair[1]['path'])))
        self.assertEqual([row[0] for row in rows], [label for label, move in by_text])
        self.assertEqual(self.piece_numbers(), {square: '' for square in start['pieces']})
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, '#moves td[class*="total-"]'), [])
        for hidden in ('best-move', 'training'):
            self.assertFalse(self.driver.find_element(By.ID, hidden).is_displayed())
        self.click('menu-button')
        for hidden in ('solution', 'edit', 'start', 'random-form', 'position-form'):
            self.assertFalse(self.driver.find_element(By.ID, hidden).is_displayed())
        self.click('menu-button')
        # Space plays nothing in training.
        webdriver.ActionChains(self.driver).send_keys(' ').perform()
        self.assertEqual(self.shown(), START)
        # The costly move by a press on the piece and one on the square.
        self.square(costly['path'][0]).click()
        self.square(costly['path'][1]).click()
        self.wait(lambda: self.text('training-caption').endswith('ход 1: +1'))
        self.assertEqual(self.text('distance'), '')
        # A hint marks a move; then the best line home, row by row.
        self.click('hint')
        key = ''
        for made in range(2, 16):
            previous = key
            self.wait(lambda: self.shown() not in ('', previous))
            key = self.shown()
            best = cli_json('solve', key)['moves'][0]
            button = self.driver.find_element(
                By.CSS_SELECTOR, '#moves button[data-path="%s"]' % '-'.join(best['path']))
            button.click()
            if made < 15:
                self.wait(lambda: self.text('training-caption').endswith('ход %d: лучший' % made))
        self.wait(lambda: self.driver.find_element(By.ID, 'summary').is_displayed())
        summary = self.text('summary-text').split('\n')
        self.assertEqual(summary, [
            'Дом достигнут за 15 ходов, меньше всего нужно 14.',
            'Лучших ходов: 14 из 15. Подсказок: 1.',
            'Ходы с потерей: ход 1, %s, потеря 1 ход.' % '-'.join(costly['path']),
            '14 ходов: 1 попытка, без потерь 0, лучшая серия 0',
        ])
        self.assertTrue(self.driver.find_element(By.ID, 'replay').is_displayed())
        self.assertTrue(self.driver.find_element(By.ID, 'next-puzzle').is_displayed())
        self.assertEqual(self.text('distance'), '0')
        self.click('replay-no')
        self.assertFalse(self.driver.find_element(By.ID, 'summary').is_displayed())
        # The next puzzle: a new position at the same distance, in training.
        self.click('next-puzzle')
        self.wait(lambda: self.text('training-caption') == 'Тренировка: 14 ходов до дома')
        self.wait(lambda: self.shown() not in ('', HOUSE))
        self.assertEqual(cli_json('analyse', self.shown())['distance'], 14)

    def test_a_failed_grade_in_training_keeps_the_board_and_offers_a_retry(self):
        self.open('/?p=' + START)
        self.wait_shown(START)
        self.click('training')
        move = cli_json('analyse', START)['moves'][0]
        self.driver.execute_cdp_cmd('Network.enable', {})
        self.driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': ['*/api/grade*']})
        try:
            self.driver.find_element(By.CSS_SELECTOR, '#moves button[data-path="%s"]' % '-'.join(move['path'])).click()
            self.wait(lambda: self.text('message') == 'Сервер не ответил.')
            self.assertEqual(self.shown(), START)
            self.assertEqual(self.text('training-caption'), 'Тренировка: 14 ходов до дома')
        finally:
            self.driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': []})
        self.click('retry')
        self.wait(lambda: self.text('training-caption').endswith('ход 1: лучший'))
        self.assertEqual(self.text('message'), '')

    def test_the_record_copies_as_the_windows_text_and_pasting_it_replays_the_line(self):
        self.open('/?p=' + START)
        self.wait_shown(START)
        line = cli_json('solve', START)['moves'][:3]
        for move in line:
            before = self.shown()
            self.driver.find_element(By.CSS_SELECTOR, '#moves button[data-path="%s"]' % '-'.join(move['path'])).click()
            self.wait(lambda: self.shown() not in ('', before))
        self.stub_clipboard()
        self.menu('copy-record')
        self.wait(lambda: self.driver.execute_script('return window.copied') is not None)
        record = self.driver.execute_script('return window.copied')
        expected = START.replace(',', ' ') + '\n' + ''.join(
            '%s # %d\n' % ('-'.join(move['path']), move['distance']) for move in line)
        self.assertEqual(record, expected)
        # Pasted into the position box on the start position: the same line,
        # each move a step of the page's history.
        self.open('/?p=' + HOUSE)
        self.wait_shown(HOUSE)
        self.menu('position-input')
        self.driver.execute_script('document.getElementById("position-input").value = arguments[0]', record)
        self.click('show-position')
        self.wait_shown(','.join(cli_json('analyse', str(line[-1]['index']))['position']))
        for move in reversed(line[:-1]):
            self.click('back')
            self.wait(lambda: self.text('distance') == str(move['distance']))
        self.click('back')
        self.wait_shown(START)
        # A record with a move that is none: replayed up to it, and said.
        bad = START.replace(',', ' ') + '\n' + '-'.join(line[0]['path']) + '\nc3-h8\n'
        self.driver.execute_script('document.getElementById("position-input").value = arguments[0]', bad)
        self.click('show-position')
        self.wait(lambda: self.text('message') != '')
        self.assertEqual(self.text('message'), 'Ход 2 записи («c3-h8») — не ход этой позиции; запись показана до него.')
        self.assertEqual(self.text('distance'), str(line[0]['distance']))

    def test_share_copies_the_link_where_the_browser_cannot_share(self):
        self.open('/?p=' + START)
        self.wait_shown(START)
        self.stub_clipboard()
        self.menu('share')
        self.wait(lambda: self.driver.execute_script('return window.copied') is not None)
        self.assertEqual(self.driver.execute_script('return window.copied'), self.url + '/?p=' + START)
        self.assertEqual(self.text('message'), 'Ссылка скопирована.')

    def test_the_first_visit_explains_the_page_once(self):
        self.driver.execute_script('localStorage.clear()')
        self.open('/?p=' + START)
        dialog = self.driver.find_element(By.ID, 'explain')
        self.assertTrue(dialog.is_displayed())
        self.assertIn('Расстояние до дома', dialog.text)
        self.click('explain-close')
        self.assertFalse(dialog.is_displayed())
        self.open('/?p=' + START)
        self.assertFalse(self.driver.find_element(By.ID, 'explain').is_displayed())
        self.click('help')
        self.assertTrue(self.driver.find_element(By.ID, 'explain').is_displayed())
        self.assertEqual(self.text('legend'), 'Число на фишке — лучший итог её ходов.')

    def test_the_language_switch_is_kept_after_a_reload(self):
        self.open('/?p=' + START)
        self.assertEqual(self.driver.find_element(By.TAG_NAME, 'h1').text, 'Лесенка')
        Select(self.driver.find_element(By.ID, 'language')).select_by_value('en')
        self.wait(lambda: self.driver.find_element(By.TAG_NAME, 'h1').text == 'Staircase')
        self.assertEqual(self.square('c3').get_attribute('aria-label'), 'c3, piece')
        self.driver.refresh()
        self.wait_idle()
        self.wait_shown(START)
        self.assertEqual(self.driver.find_element(By.TAG_NAME, 'h1').text, 'Staircase')
        self.assertEqual(self.driver.execute_script('return document.documentElement.lang'), 'en')
        self.assertEqual(self.text('best-move'), 'Best move')
        self.click('menu-button')
        # No Cyrillic anywhere on the English screen, no Latin words on the Russian one.
        # The switch names each language in its own words.
        body = self.driver.execute_script('return document.body.innerText').replace('Русский', '')
        self.assertNotRegex(body, '[А-Яа-яЁё]')
        Select(self.driver.find_element(By.ID, 'language')).select_by_value('ru')
        self.wait(lambda: self.driver.find_element(By.TAG_NAME, 'h1').text == 'Лесенка')
        body = self.driver.execute_script('return document.body.innerText')
        words = set(body.replace('\n', ' ').split()) - {'English'}
        latin = [word for word in words if any('a' <= c.lower() <= 'z' for c in word)
                 and not all(c in 'cdefgh345678,.()—–-+' for c in word.strip('()«».,'))]
        self.assertEqual(latin, [])

    def test_every_screen_size_fits_and_a_phone_shows_the_board_the_distance_and_the_first_moves(self):
        try:
            for width, height in SCREENS:
                with self.subTest(screen='%dx%d' % (width, height)):
                    self.emulate(width, height)
                    self.open('/?p=' + START)
                    self.wait_shown(START)
                    page = self.driver.execute_script(
                        'return [document.documentElement.scrollWidth, window.innerWidth, window.scrollY]')
                    self.assertLessEqual(page[0], page[1])
                    # Every control a finger presses is at least 44 pixels
                    # high and wide (the board's squares at least 40).
                    small = self.driver.execute_script(
                        'return Array.from(document.querySelectorAll("button, select, input, textarea"))'
                        '.filter(e => e.offsetParent !== null)'
                        '.map(e => [e.id || e.dataset.square || e.textContent, e.getBoundingClientRect()])'
                        '.filter(([name, r]) => r.height < (name.length === 2 ? 40 : 44) || r.width < 40)'
                        '.map(([name, r]) => name + " " + Math.round(r.width) + "x" + Math.round(r.height))')
                    self.assertEqual(small, [])
                    bottoms = self.driver.execute_script(
                        'const bottom = e => e.getBoundingClientRect().bottom;'
                        'const rows = document.querySelectorAll("#moves tbody tr");'
                        'return [bottom(document.getElementById("board")),'
                        ' bottom(document.getElementById("distance")), bottom(rows[0]), bottom(rows[2])]')
                    if width < 800:
                        self.assertLessEqual(max(bottoms), height, bottoms)
                    shot = self.driver.get_screenshot_as_png()
                    self.assertEqual(png_size(shot), (width, height))
                    if options.shots and (width, height) == (390, 844):
                        with open(os.path.join(options.shots, 'web-phone.png'), 'wb') as file:
                            file.write(shot)
        finally:
            self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_a_wide_screenshot(self):
        self.emulate(1280, 800)
        try:
            self.open('/?p=c3,d3,f3,c4,e4,f4,c5,d5,f6,c6')
            self.wait_shown('c3,d3,f3,c4,e4,f4,c5,d5,c6,f6')
            first = self.driver.find_element(By.CSS_SELECTOR, '#moves .move-button')
            webdriver.ActionChains(self.driver).move_to_element(first).perform()
            self.wait(lambda: self.driver.execute_script(
                'return document.querySelectorAll(".move-mark polyline").length') == 2)
            if options.shots:
                self.driver.save_screenshot(os.path.join(options.shots, 'web-wide.png'))
        finally:
            self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_the_variant_chooser_follows_the_servers_list(self):
        # This server has no list of variants: no chooser, the default board.
        self.open('/?p=' + START)
        self.wait_shown(START)
        self.assertFalse(self.driver.find_element(By.ID, 'variant-choice').is_displayed())
        stub = self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': VARIANTS_STUB})
        try:
            self.open('/?p=' + START)
            self.wait_shown(START)
            chooser = Select(self.driver.find_element(By.ID, 'variant'))
            self.assertTrue(self.driver.find_element(By.ID, 'variant-choice').is_displayed())
            self.assertEqual([o.get_attribute('value') for o in chooser.options], ['6x6-10', '8x8-9', '4x4-3'])
            self.assertEqual(chooser.first_selected_option.text, '6×6, 10 фишек')
            chooser.select_by_value('4x4-3')
            self.wait_shown('e5,f5,e6')
            self.assertEqual(self.query(), 'v=4x4-3&p=e5,f5,e6')
            squares = [b.get_attribute('data-square') for b in self.driver.find_elements(By.CSS_SELECTOR, '.square-button')]
            self.assertEqual(squares[:4], ['e8', 'f8', 'g8', 'h8'])
            self.assertEqual(len(squares), 16)
            self.assertIn('/api/analyse?position=e5%2Cf5%2Ce6&variant=4x4-3',
                          self.driver.execute_script('return window.stubbedRequests'))
            # A link names its variant; an old link is the default puzzle.
            self.open('/?v=8x8-9&p=a1,b1,c1,a2,b2,c2,a3,b3,c3')
            self.wait_shown('a1,b1,c1,a2,b2,c2,a3,b3,c3')
            self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, '.square-button')), 64)
            self.open('/?v=9x9-3')
            self.wait(lambda: self.text('message') != '')
            self.assertEqual(self.text('message'), 'Нет варианта «9x9-3»; есть: 6x6-10, 8x8-9, 4x4-3.')
            self.open('/?p=' + START)
            self.wait_shown(START)
            self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, '.square-button')), 36)
        finally:
            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', {'identifier': stub['identifier']})

    def test_a_position_seen_opens_without_a_network(self):
        self.open('/?p=' + START)
        self.wait(lambda: self.driver.execute_script('return navigator.serviceWorker.controller !== null'))
        # Seen once under the worker, then asked for with the network gone.
        self.open('/?p=' + HOUSE)
        self.wait_shown(HOUSE)
        self.driver.execute_cdp_cmd('Network.enable', {})
        self.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        try:
            self.open('/?p=' + HOUSE)
            self.wait_shown(HOUSE)
            self.assertEqual(self.text('distance'), '0')
        finally:
            self.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
                'offline': False, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})

    def test_axe_finds_no_serious_violation(self):
        with open(options.axe, encoding='utf-8') as file:
            axe = file.read()
        cases = (('/?p=' + START, None, 'light'), ('/?p=' + START, 'training', 'light'), ('/?p=z9', None, 'light'),
                 ('/?p=' + START, 'menu-button', 'dark'), ('/?p=' + START, 'help', 'light'),
                 ('/?p=' + START, 'c5', 'light'))
        for link, action, scheme in cases:
            with self.subTest(link=link, action=action, scheme=scheme):
                self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
                    'features': [{'name': 'prefers-color-scheme', 'value': scheme}]})
                self.open(link)
                if action == 'c5':
                    self.wait_shown(START)
                    self.square('c5').click()
                elif action:
                    self.click(action)
                self.driver.execute_script(axe)
                found = self.driver.execute_async_script(
                    'const done = arguments[arguments.length - 1];'
                    'axe.run(document).then(result => done(result.violations.map(v =>'
                    ' ({id: v.id, impact: v.impact, nodes: v.nodes.map(n => n.target.join(" "))}))),'
                    ' error => done([{id: "axe failed", impact: "critical", nodes: [String(error)]}]));')
                bad = [violation for violation in found if violation['impact'] in ('serious', 'critical')]
                self.assertEqual(bad, [])
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': []})

    def test_markup_in_a_link_is_shown_as_text(self):
        for link in ('/?p=%3Cimg%20src%3Dx%20id%3Dinjected%3E', '/?i=%3Cb%20id%3Dinjected%3Ex%3C%2Fb%3E',
                     '/?p=%22%3E%3Cscript%20id%3Dinjected%3Ealert(1)%3C%2Fscript%3E',
                     '/?v=%3Cb%20id%3Dinjected%3E'):
            with self.subTest(link=link):
                self.open(link)
                self.wait(lambda: self.text('message') != '')
                self.assertIn('<', self.text('message'))
                self.assertEqual(self.driver.find_elements(By.ID, 'injected'), [])
                self.assertEqual(self.driver.find_elements(By.TAG_NAME, 'img'), [])
                self.assertEqual(len(self.driver.find_elements(By.TAG_NAME, 'script')), 1)


def main():
    global options
    parser = argparse.ArgumentParser()
    parser.add_argument('--server')
    parser.add_argument('--url')
    parser.add_argument('--cli', required=True)
    parser.add_argument('--data', required=True)
    parser.add_argument('--axe', required=True)
    parser.add_argument('--shots')
    options, rest = parser.parse_known_args()
    if not options.server and not options.url:
        parser.error('--server or --url is required')
    unittest.main(argv=[sys.argv[0], '-v', *rest])


if __name__ == '__main__':
    main()
