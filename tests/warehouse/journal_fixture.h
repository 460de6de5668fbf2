#pragma once

// A small warehouse journal of 2024 (five movements) and its current-quantity file (three
// changes), written through the journal's own append routine, with the two articles they
// name in the articles registry. The raw records are read back from the files as bytes.

#include "registry/standard_registries_fixture.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "warehouse/warehouse_journal.h"

#include <QFile>

namespace qo::test {

class GiornalePnotaTest : public RegistriStandardTest {
 protected:
  static constexpr int Anno = 2024;

  void SetUp() override {
    RegistriStandardTest::SetUp();
    GiornoLavoro = 15;
    MeseLavoro = 6;
    AnnoLavoro = Anno;
    Aggiungi(ArchivioArticoli, {{1, "A1"}, {3, "Vite M6"}, {22, "9"}});
    Aggiungi(ArchivioArticoli, {{1, "A2"}, {3, "Dado M6"}, {22, "95"}});
    Ricarica(ArchivioArticoli);
    // number, kind, day, month, code, description, qty, amount, cost, discount, doc, party
    Movimento(0, 1, 2, "A1", "Vite M6", 10, 0, 6.10, 0, "5(A)", "Fornitore Srl");
    Movimento(3, 5, 2, "A1", "Vite M6", 3, 12.0, 6.10, 10, "12", "Rossi Srl");
    Movimento(4, 10, 3, "A2", "Dado M6", 5, 1.5, 0.5, 0, "13", "Bianchi Snc");
    Movimento(2, 15, 3, "A2", "Dado M6", 100, 0, 0.5, 0, "", "Carico inventario");
    Movimento(12, 20, 4, "A1", "Vite M6", 2, 0, 6.10, 0, "", "SPOSTA");
    ASSERT_TRUE(RegistraMovimentoQta(
        3, 5, 2, Anno, -3, 10, 7, QStringLiteral("A1"), QStringLiteral("Vite M6"),
        QStringLiteral("pz"), QStringLiteral("12"), QStringLiteral("Rossi Srl"), 0, 0, 0, 0));
    ASSERT_TRUE(RegistraMovimentoQta(9, 6, 2, Anno, 5, 7, 12, QStringLiteral("A1"),
                                     QStringLiteral("*Vite M6"), QStringLiteral("pz"), QString(),
                                     QStringLiteral("Modifica articolo"), 0, 0, 0, 0));
    ASSERT_TRUE(RegistraMovimentoQta(
        0, 1, 3, Anno, 10, 0, 10, QStringLiteral("A2"), QStringLiteral("Dado M6"),
        QStringLiteral("pz"), QStringLiteral("7"), QStringLiteral("Fornitore Srl"), 0, 0, 0, 0));
  }

  void Movimento(int tipo, int giorno, int mese, const char* codice, const char* descrizione,
                 double qta, double importo, double costo, double sconto, const char* doc,
                 const char* parte) {
    REC_PNOT2v r;
    r.TpMovPN = static_cast<uint16_t>(tipo);
    r.PNG = static_cast<uint16_t>(giorno);
    r.PNM = static_cast<uint16_t>(mese);
    r.PNA = Anno;
    r.CodArt3 = QString::fromUtf8(codice);
    r.Descr3 = QString::fromUtf8(descrizione);
    r.UM = QStringLiteral("pz");
    r.QTA = qta;
    r.PnImporto = importo;
    r.PnCosto = costo;
    r.PnSconto = sconto;
    r.nBolFat = QString::fromUtf8(doc);
    r.ForCli = QString::fromUtf8(parte);
    r.PnIva = tipo == 3 || tipo == 4 ? 22.0f : 0.0f;
    ASSERT_TRUE(AccodaRecPnotaMag(r, false));
  }

  // The whole stored file, and one record of it.
  static QByteArray File(bool quantita, int anno = Anno) {
    QFile f(NomeFilePnotaMag(anno, quantita));
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
  }
  static QByteArray Record(int indice, bool quantita) {
    return File(quantita).mid(indice * DimRecPnotaMag, DimRecPnotaMag);
  }
  static REC_PNOT2v Riga(int indice, bool quantita) {
    return EspandiRecPnota(Record(indice, quantita));
  }
};

}  // namespace qo::test
