"""The style checks of the test run catch what they are there to catch: each
is run on a small tree with one planted fault, and on the same tree without
it."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parents[2] / "scripts"

WELL_FORMED = 'namespace zv {\n\nint dobro(int n)\n{\n    return 2 * n;\n}\n\n} // namespace zv\n'


def write(root: pathlib.Path, files: dict) -> None:
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def run(command: list) -> subprocess.CompletedProcess:
    return subprocess.run(command, capture_output=True, text=True, timeout=120)


class Layering(unittest.TestCase):
    # Each planted include, in the file that plants it; None is the clean tree.
    CASES = [
        (None, None),
        ("src/platform/Relogio.h", '#include "core/Folders.h"\n'),
        ("src/transport/Url.cpp", '#include "publishing/Fila.h"\n'),
        ("src/core/Ambiente.cpp", '#include "ui/Janela.h"\n'),
        ("src/ui/Cor.cpp", '#include "consultation/window/frmConsulta.h"\n'),
        ("src/windows/frmMonitor.cpp", '#include "daemon/Ciclo.h"\n'),
        ("src/daemon/main.cpp", '#include "capture/Envio.h"\n'),
        ("src/printer/main.cpp", '#include "core/classAmbiente.h"\n'),
        ("src/novidade/Algo.cpp", '#include "platform/Clock.h"\n'),
    ]

    def clean_tree(self, root: pathlib.Path) -> None:
        write(root, {
            "src/platform/Clock.h": '#include <QDateTime>\n',
            "src/transport/Url.cpp": '#include "platform/Clock.h"\n#include "transport/Url.h"\n',
            "src/consultation/Consulta.cpp": '#include "publishing/Fila.h"\n',
            "src/consultation/window/frmConsulta.cpp": '#include "ui/Cor.h"\n#include "core/Folders.h"\n',
            "src/windows/frmMonitor.cpp": '#include "consultation/window/frmConsulta.h"\n',
            "src/daemon/main.cpp": '#include "windows/frmMonitor.h"\n#include "Version.h"\n',
            "src/printer/main.cpp": '#include "core/Folders.h"\n#include "daemon/SpoolConfiguration.h"\n',
        })

    def test_each_planted_include_fails_and_the_clean_tree_passes(self):
        for planted, text in self.CASES:
            with self.subTest(planted=planted), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                self.clean_tree(root)
                if planted:
                    path = root / planted
                    path.parent.mkdir(parents=True, exist_ok=True)
                    with path.open("a", encoding="utf-8") as f:
                        f.write(text)
                result = run([sys.executable, str(SCRIPTS / "check-layering.py"), folder])
                self.assertEqual(result.returncode, 1 if planted else 0, result.stderr)
                if planted:
                    self.assertIn(planted, result.stderr)


class Formatting(unittest.TestCase):
    CASES = [
        ("well formed", WELL_FORMED, 0),
        ("two spaces of indent", WELL_FORMED.replace("    return", "  return"), 1),
        ("brace on the signature's line", WELL_FORMED.replace("int dobro(int n)\n{", "int dobro(int n) {"), 1),
        ("line past 120 columns", WELL_FORMED.replace("2 * n", " + ".join(["n"] * 45)), 1),
    ]

    def test_a_planted_fault_fails_and_names_its_file(self):
        for name, text, expected in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                write(pathlib.Path(folder), {"src/platform/Dobro.cpp": text, "tests/platform/ok.cpp": WELL_FORMED})
                result = run(["bash", str(SCRIPTS / "check-format.sh"), folder])
                self.assertEqual(result.returncode, expected, result.stderr)
                if expected:
                    self.assertIn("src/platform/Dobro.cpp", result.stderr)
                    self.assertNotIn("tests/platform/ok.cpp", result.stderr)


if __name__ == "__main__":
    unittest.main()
