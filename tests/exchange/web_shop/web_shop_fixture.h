/*
 * Builds a registry of two articles in memory, installs it as the program's articles archive and
 * writes the settings file that an export run then loads. SetUp prepares the folder and the
 * registry; a test may then rewrite an element's text, writes the settings with its own changes,
 * runs the export and reads the result back from the output folder. The global archive pointer
 * refers to the fixture's own registry until TearDown clears it.
 */
#pragma once

// A small articles registry made by hand for the web-shop export, and the parameter file of a
// channel written for it.

#include "exchange/web_shop_run.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/codepage.h"
#include "registry/archive/archive_context.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <deque>
#include <functional>

namespace qo::test {

// Articles with three fields: code (standard field 1, 10 characters), description (field 3,
// 30 characters), price (field 5, numeric, 10 characters); internal codes 1, 2, 3...
class ArticoliWebShop {
 public:
  ArticoliWebShop() {
    a.TipoArc7 = AArticoli78;
    a.NUMARCH = 1;
    a.DAT.NomeElementi2p = QStringLiteral("Articoli");
    a.DAT.NomeFArchivio7 = QStringLiteral("Articoli");
    a.DAT.GestFotoOk = true;
    Campo(1, QStringLiteral("Codice"), 10, 0);
    Campo(3, QStringLiteral("Descrizione"), 30, 0);
    Campo(5, QStringLiteral("Prezzo"), 10, 1);
  }
  // Appends to a doubly linked list whose head is a.PE. The elements link by address, which holds
  // because a deque does not move its elements when one is added at the end.
  ELEM* Aggiungi(const QString& codice, const QString& descrizione, const QString& prezzo) {
    ELEM& e = elementi.emplace_back();
    e.CodiceInt = int(elementi.size());
    Scrivi(&e, codice, descrizione, prezzo);
    if (ultimo == nullptr) {
      a.PE = &e;
    } else {
      ultimo->Psucc = &e;
      e.Pprec = ultimo;
    }
    ultimo = &e;
    return &e;
  }
  // Pads each text with blanks to its field width and cuts what exceeds it, so the record is 50
  // characters long. Links and internal code stay untouched.
  void Scrivi(ELEM* e, const QString& codice, const QString& descrizione, const QString& prezzo) {
    ImpostaTestoElemento(e, codice.leftJustified(10, u' ', true) +
                                descrizione.leftJustified(30, u' ', true) +
                                prezzo.leftJustified(10, u' ', true));
  }
  RecArchivio a;
  std::deque<ELEM> elementi;
  ELEM* ultimo = nullptr;

 private:
  int inizio_ = 1;
  // Places each field right after the previous one, starting at 1, 11 and 41, and maps its
  // standard number to its position: 5 leads to 3 for the price.
  void Campo(int numero, const QString& nome, int lunghezza, int numok) {
    const int pos = ++a.Arita;
    INF_CAMPI& d = a.DatiCampi[pos];
    d.NomeCampo = nome;
    d.InizioCampo = inizio_;
    d.LunghCampo = lunghezza;
    d.NUMOK = numok;
    a.DAT.CorrCampiDef3[numero] = pos;
    inizio_ += lunghezza;
  }
};

class WebShopTest : public AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    uscita = DirProgramma + QStringLiteral("/Uscita");
    ASSERT_TRUE(QDir().mkpath(uscita));
    registro.Aggiungi(QStringLiteral("A1"), QStringLiteral("Vite; \"M6\" €"),
                      QStringLiteral("12,5"));
    registro.Aggiungi(QStringLiteral("B2"), QStringLiteral("Dado"), QStringLiteral("3"));
    ArchivioArticoli = &registro.a;
  }
  void TearDown() override {
    // Cleared before the registry is destroyed, so the global pointer does not outlive it.
    ArchivioArticoli = nullptr;
    AmbienteTest::TearDown();
  }

  // Writes the channel's Default (or other) parameter file of the articles: positions 1, 2, 3
  // for the three fields, ";" between them, no qualifier, the title row, the file name kept.
  void ScriviParametri(int canale, const std::function<void(EsportazioneWebShop&)>& modifica = {},
                       const QString& nome = QStringLiteral("Default")) {
    EsportazioneWebShop e(1, canale, true);
    PreparaEsportazioneWebShop(e);
    ImpostazioniInizialiWebShop(e);
    ImpostazioniCampi& i = e.motore.imp;
    i.nomeFile = QStringLiteral("articoli.txt");
    i.cartella = uscita;
    i.stessoNome = true;
    i.tipoRiga = 0;
    i.qualificatore = 0;
    i.delimitatore = 3;
    i.numerici = 0;
    i.categorie = 0;
    i.nomiCampi = true;
    i.standard = false;
    i.delimitatoreUltimo = false;
    TabellaCampi* t = e.motore.Tabella(TabellaCampiArchivio);
    for (int r = 1; r <= 3; ++r) {
      t->ImpostaCella(CampiColPosizione, r, QString::number(r));
      t->ImpostaCella(CampiColEsporta, r, QStringLiteral("S"));
    }
    // Runs after the defaults above, so a test can override any of them.
    if (modifica) modifica(e);
    ASSERT_TRUE(e.motore.SalvaParametriEsportazione(PercorsoParametriWebShop(nome, canale, 1)));
  }

  QByteArray Uscita(const QString& nome = QStringLiteral("articoli.txt")) const {
    QFile f(uscita + QLatin1Char('/') + nome);
    // A file that cannot be opened gives a text of its own, which keeps it apart from an empty
    // file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mancante>");
  }
  static QByteArray Cp1252(const QString& testo) { return platform::AWindows1252(testo); }

  ArticoliWebShop registro;
  QString uscita;
};

}  // namespace qo::test
