"""The web explorer in headless Chromium, driven by Selenium, against a real
staircase-server on a free loopback port with the full table. Every distance
and total the page shows is held to `staircase-cli analyse --json`.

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
        # Each case starts in Russian, the browser's first language.
        self.driver.set_window_size(1280, 900)
        self.open('/')
        self.driver.execute_script('localStorage.clear()')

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

    def wait_shown(self, key):
        self.wait(lambda: self.driver.execute_script('return document.body.dataset.shown') == key,
                  'analysis of %s not shown' % key)

    def text(self, element_id):
        return self.driver.find_element(By.ID, element_id).text

    def rows(self):
        return self.driver.execute_script(
            'return Array.from(document.querySelectorAll("#moves tr"),'
            ' row => Array.from(row.cells, cell => cell.textContent))')

    def piece_numbers(self):
        return self.driver.execute_script(
            'const shown = {};'
            'document.querySelectorAll(".square-button").forEach((button, k) => {'
            '  const number = document.querySelectorAll(".piece-number")[["c","d","e","f","g","h"]'
            '    .indexOf(button.dataset.square[0]) + 6 * (Number(button.dataset.square[1]) - 3)];'
            '  if (button.getAttribute("aria-label").endsWith(", фишка") ||'
            '      button.getAttribute("aria-label").endsWith(", piece"))'
            '    shown[button.dataset.square] = number.textContent;'
            '});'
            'return shown;')

    def square(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, '.square-button[data-square="%s"]' % name)

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def query(self):
        return urllib.parse.urlsplit(self.driver.current_url).query

    def assert_agrees_with_tool(self, position):
        """The page's distance, rows and piece totals are the tool's."""
        tool = cli_json('analyse', position)
        self.assertEqual(self.text('distance'), str(tool['distance']))
        self.assertEqual(self.rows(), [[move['move'], str(move['total'])] for move in tool['moves']])
        expected = {square: '' if best is None else str(best) for square, best in tool['pieces'].items()}
        self.assertEqual(self.piece_numbers(), expected)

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
        self.assertEqual(self.square('c3').get_attribute('aria-label'), 'c3, фишка')
        self.assertEqual(self.square('h8').get_attribute('aria-label'), 'h8, пусто')
        index = cli_json('analyse', START)['index']
        self.open('/?i=%d' % index)
        self.wait_shown(START)
        self.assert_agrees_with_tool(START)
        # Colours follow what a move costs over the best.
        classes = self.driver.execute_script(
            'return Array.from(document.querySelectorAll("#moves td.total"), cell => cell.className)')
        tool = cli_json('analyse', START)
        self.assertEqual(classes, ['total total-%d' % (move['total'] - tool['distance']) for move in tool['moves']])

    def test_clicks_put_and_take_pieces_in_editing(self):
        self.open('/?p=' + START)
        self.wait_shown(START)
        self.click('edit')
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

    def test_bad_links_show_a_message_and_no_analysis(self):
        cases = {
            '/?p=c3,d3,z9': 'Нет поля «z9»: поля — от c3 до h8.',
            '/?p=c3,c3': 'Поле «c3» названо дважды.',
            '/?i=12x': '«12x» — не номер позиции.',
            '/?i=254186856': 'Номера позиций — от 0 до 254186855, а не «254186856».',
            '/?i=': 'Номер позиции пуст.',
        }
        for link, message in cases.items():
            with self.subTest(link=link):
                self.open(link)
                self.wait(lambda: self.text('message') != '')
                self.assertEqual(self.text('message'), message)
                self.assertEqual(self.rows(), [])
                self.assertEqual(self.text('distance'), '')

    def test_a_request_without_an_answer_is_a_message_and_the_page_goes_on(self):
        self.driver.execute_cdp_cmd('Network.enable', {})
        self.driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': ['*/api/analyse*']})
        try:
            self.open('/?p=c3,d3,e3,f3,c4,d4,e4,c5,d5,h8')
            self.wait(lambda: self.text('message') != '')
            self.assertEqual(self.text('message'), 'Сервер не ответил. Попробуйте ещё раз.')
            self.assertEqual(self.rows(), [])
            self.assertEqual(self.text('distance'), '')
        finally:
            self.driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': []})
        self.click('start')
        self.wait_shown(START)
        self.assertEqual(self.text('message'), '')
        self.assert_agrees_with_tool(START)

    def test_the_best_line_by_clicks_and_back_move_by_move(self):
        self.open('/?p=' + START)
        self.wait_shown(START)
        shown = [START]
        for distance in range(13, -1, -1):
            self.click('best-move')
            self.wait(lambda: self.text('distance') == str(distance) and
                      self.driver.execute_script('return document.body.dataset.shown') != shown[-1])
            shown.append(self.driver.execute_script('return document.body.dataset.shown'))
        self.assertEqual(shown[-1], 'h5,g6,h6,f7,g7,h7,e8,f8,g8,h8')
        self.assertTrue(self.driver.find_element(By.ID, 'best-move').get_attribute('disabled'))
        for distance in range(1, 15):
            self.driver.back()
            self.wait_shown(shown[-1 - distance])
            self.assertEqual(self.text('distance'), str(distance))
        self.assert_agrees_with_tool(START)

    def test_the_solution_plays_itself_to_the_house(self):
        self.open('/?p=g5,h5,g6,f7,g7,h7,e8,f8,g8,h8')
        self.click('solution')
        self.wait(lambda: self.text('distance') == '0')
        self.assertEqual(self.text('solution'), 'Показать решение')

    def test_a_training_line_with_one_bad_move_is_graded_and_summed_up(self):
        self.open('/?p=' + START)
        self.wait_shown(START)
        start = cli_json('analyse', START)
        costly = next(move for move in start['moves'] if move['total'] == 15 and len(move['path']) == 2)
        self.click('training')
        self.assertEqual(self.text('training-caption'), 'Тренировка: 14 ходов до дома')
        self.assertEqual([row[1] for row in self.rows()], [''] * len(start['moves']))
        self.assertEqual(self.piece_numbers(), {square: '' for square in start['pieces']})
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
            self.wait(lambda: self.driver.execute_script('return document.body.dataset.shown') not in ('', previous))
            key = self.driver.execute_script('return document.body.dataset.shown')
            best = cli_json('solve', key)['moves'][0]
            button = self.driver.find_element(
                By.XPATH, '//table[@id="moves"]//button[@title="%s"]' % '-'.join(best['path']))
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
        self.assertEqual(self.text('distance'), '0')
        self.click('replay-no')
        self.assertFalse(self.driver.find_element(By.ID, 'summary').is_displayed())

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
        # No Cyrillic anywhere on the English screen, no Latin words on the Russian one.
        # The switch names each language in its own words.
        body = self.driver.execute_script('return document.body.innerText').replace('Русский', '')
        self.assertNotRegex(body, '[А-Яа-яЁё]')
        Select(self.driver.find_element(By.ID, 'language')).select_by_value('ru')
        self.wait(lambda: self.driver.find_element(By.TAG_NAME, 'h1').text == 'Лесенка')
        body = self.driver.execute_script('return document.body.innerText')
        words = set(body.replace('\n', ' ').split()) - {'English', 'Esc', 'Enter', 'Z', 'Y', 'S', 'N', 'R', 'E', 'T', 'H'}
        latin = [word for word in words if any('a' <= c.lower() <= 'z' for c in word)
                 and not all(c in 'cdefgh345678,.()—–-+' for c in word.strip('()«».,'))]
        self.assertEqual(latin, [])

    def test_a_phone_screen_shows_everything_without_overflow(self):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': 360, 'height': 740, 'deviceScaleFactor': 1, 'mobile': True})
        try:
            self.open('/?p=' + START)
            self.wait_shown(START)
            widths = self.driver.execute_script(
                'return [document.documentElement.scrollWidth, window.innerWidth]')
            self.assertLessEqual(widths[0], widths[1])
            shot = self.driver.get_screenshot_as_png()
            self.assertEqual(png_size(shot), (360, 740))
            board = self.driver.find_element(By.ID, 'board').rect
            self.assertLessEqual(board['x'] + board['width'], 360)
            if options.shots:
                with open(os.path.join(options.shots, 'web-phone.png'), 'wb') as file:
                    file.write(shot)
        finally:
            self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_a_wide_screenshot(self):
        self.open('/?p=c3,d3,f3,c4,e4,f4,c5,d5,f6,c6')
        self.wait_shown('c3,d3,f3,c4,e4,f4,c5,d5,c6,f6')
        first = self.driver.find_element(By.CSS_SELECTOR, '#moves .move-button')
        webdriver.ActionChains(self.driver).move_to_element(first).perform()
        self.wait(lambda: self.driver.execute_script(
            'return document.querySelectorAll(".move-mark polyline").length') == 2)
        if options.shots:
            self.driver.save_screenshot(os.path.join(options.shots, 'web-wide.png'))

    def test_axe_finds_no_serious_violation(self):
        with open(options.axe, encoding='utf-8') as file:
            axe = file.read()
        cases = (('/?p=' + START, None, 'light'), ('/?p=' + START, 'training', 'light'), ('/?p=z9', None, 'light'),
                 ('/?p=' + START, None, 'dark'))
        for link, action, scheme in cases:
            with self.subTest(link=link, action=action, scheme=scheme):
                self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
                    'features': [{'name': 'prefers-color-scheme', 'value': scheme}]})
                self.open(link)
                if action:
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
                     '/?p=%22%3E%3Cscript%20id%3Dinjected%3Ealert(1)%3C%2Fscript%3E'):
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
