// The program's own print layouts: installed on the first start into the modules folder,
// read back by the layout reader with every field the invoice needs on an A4 sheet, boxes
// of the page that do not overlap, and a person's layout never replaced.

#include "foundation/globals.h"
#include "printing/defaults/contract_layouts.h"
#include "printing/defaults/default_layouts.h"
#include "printing/layout/document_layout.h"
#include "printing/layout/document_layout_file.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace qo {
namespace {

class ModuliPredefinitiTest : public test::AmbienteTest {
 protected:
  QString FileModulo(const QString& nome) const {
    return DirModuli + u'/' + nome + QStringLiteral(".Pdp");
  }
  QByteArray Leggi(const QString& percorso) const {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// A placement inside the A4 sheet, and its box in millimetres (the height of a line of text
// of its size: 1 pt = 0.3528 mm, with the usual line spacing).
struct Riquadro {
  QString cosa;
  double sinistra, destra, sopra, sotto;
};

Riquadro RiquadroVoce(const QString& cosa, const RecParDoc2& v) {
  const double altezza = v.Size1 * 0.3528 * 1.2;
  return {cosa, v.x1, v.x1 + v.Lung1, v.y1 - altezza / 2, v.y1 + altezza / 2};
}

bool Sovrapposti(const Riquadro& a, const Riquadro& b) {
  return a.sinistra < b.destra && b.sinistra < a.destra && a.sopra < b.sotto &&
         b.sopra < a.sotto;
}

void ControllaNelFoglio(const Riquadro& r) {
  EXPECT_GE(r.sinistra, 0) << r.cosa.toStdString();
  EXPECT_LE(r.destra, 210) << r.cosa.toStdString();
  EXPECT_GE(r.sopra, 0) << r.cosa.toStdString();
  EXPECT_LE(r.sotto, 297) << r.cosa.toStdString();
}

// The placements drawn at fixed places of the page (not the per-row ones).
std::vector<Riquadro> RiquadriPagina(const TParametriDocumento& p) {
  std::vector<Riquadro> r;
  const auto aggiungi = [&](const char* tag, int i, const RecParDoc2& v) {
    if (v.Lung1 > 0) r.push_back(RiquadroVoce(QStringLiteral("%1%2").arg(tag).arg(i), v));
    EXPECT_EQ(v.Lung2, 0) << tag << i;
  };
  for (int i = 1; i <= VociTestata; ++i) aggiungi("TS", i, p.SezTestata[i]);
  for (int i = 1; i <= VociDatiAggiuntivi; ++i) aggiungi("TD", i, p.SezDatiAggiuntivi[i]);
  // Totali 30 to 33 (the VAT descriptions of exempt rates) print in place of 3, 6, 9, 12.
  for (int i = 1; i <= VociTotali; ++i)
    if (i < 30 || i > 33) aggiungi("TT", i, p.SezTotali[i]);
  for (int i = 1; i <= VociCostanti; ++i) aggiungi("Costante ", i, p.SezCostanti[i]);
  return r;
}

// The files the program installs, byte for byte: the six layouts of the document types and the
// six of the contracts, as the program wrote them before their item and figure routines were
// shared (SHA-256 over each file's name and bytes, in name order). A change of the installed
// files is a deliberate change of this reference.
TEST_F(ModuliPredefinitiTest, InstalledFilesStayByteForByte) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  ASSERT_EQ(InstallaModuliContratto(), 9);
  const QStringList nomi =
      QDir(DirModuli).entryList({QStringLiteral("*.Pdp")}, QDir::Files, QDir::Name);
  ASSERT_EQ(nomi.size(), 15) << nomi.join(u' ').toStdString();
  QCryptographicHash impronta(QCryptographicHash::Sha256);
  for (const QString& nome : nomi) {
    impronta.addData(nome.toUtf8());
    impronta.addData(Leggi(DirModuli + u'/' + nome));
  }
  EXPECT_EQ(impronta.result().toHex().toStdString(),
            "3cebbcf3ca4784fe829be8cca92ab148935cc8d09fc859eefd78097e9c150c5d");
}

TEST_F(ModuliPredefinitiTest, IlPrimoAvvioInstallaUnModelloPerOgniNomeDeiTipi) {
  EXPECT_EQ(InstallaModuliPredefiniti(), 6);
  for (const char* nome : {"Fattura Def", "F-Proforma Def", "O-Lavori Def", "Preventivo Def",
                           "Fattura Acq Def", "Buono1"}) {
    const QString file = FileModulo(QString::fromUtf8(nome));
    ASSERT_TRUE(QFileInfo::exists(file)) << nome;
    EXPECT_TRUE(Leggi(file).startsWith(
        "File parametri documento per Qor dal 24/06/2022\r\nModello A4 del programma\r\n"))
        << nome;
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ModuliPredefinitiTest, IlModelloRilettoHaOgniCampoDellaFatturaNelFoglioA4) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  struct Caso {
    const char* nome;
    int tipo;
  };
  for (const Caso c : {Caso{"Fattura Def", 1}, Caso{"F-Proforma Def", 2},
                       Caso{"O-Lavori Def", 3}, Caso{"Preventivo Def", 4},
                       Caso{"Fattura Acq Def", 5}}) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(CaricaParametriDocumento(FileModulo(QString::fromUtf8(c.nome)), false));
    const TParametriDocumento& p = ParametriDocumento;
    EXPECT_EQ(p.LarghezzaFoglio, 210);
    EXPECT_EQ(p.AltezzaFoglio, 297);
    EXPECT_FALSE(ModuloOrizzontale());

    // The company heading: the eight heading lines of the settings.
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(p.TestiCostanti[i], QStringLiteral("[RigaInd%1]").arg(i));
      EXPECT_TRUE(ParametroStampabile(p.SezCostanti[i]));
    }
    // Party, document data, page numbers, continuation text.
    for (int ts : {1, 2, 3, 4, 27, 28, 8, 9, 10, 13, 35, 14}) {
      EXPECT_TRUE(ParametroStampabile(p.SezTestata[ts])) << "TS" << ts;
      ControllaNelFoglio(RiquadroVoce(QStringLiteral("TS%1").arg(ts), p.SezTestata[ts]));
    }
    // The rows: code, description, quantity, unit, price, discount, VAT, amount; inside the
    // sheet across and between the start and the end of the detail area.
    EXPECT_GT(p.PassoDettaglio, 0);
    EXPECT_GT(p.YInizioDettaglio, 80);
    EXPECT_LT(p.YFineDettaglio, 230);
    double fine = 0;
    for (int dt : {1, 2, 3, 4, 5, 19, 6, 9}) {
      const RecParDoc2& v = p.SezDettaglio[dt];
      EXPECT_TRUE(ParametroStampabile(v)) << "DT" << dt;
      EXPECT_EQ(v.y1, 0) << "DT" << dt;
      EXPECT_GE(v.x1, fine) << "DT" << dt << " overlaps the column before it";
      fine = v.x1 + v.Lung1;
    }
    EXPECT_LE(fine, 210);
    // Annotation rows print in the description's place.
    EXPECT_EQ(p.SezDettaglio[31].x1, p.SezDettaglio[2].x1);
    // The VAT summary of four rates and the totals.
    for (int tt : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
      EXPECT_TRUE(ParametroStampabile(p.SezTotali[tt])) << "TT" << tt;
    EXPECT_TRUE(ParametroStampabile(p.SezDatiAggiuntivi[1]));

    const bool fattura = c.tipo == 1 || c.tipo == 5;
    // Due dates, bank data and the SEPA code on invoices.
    EXPECT_EQ(ParametroStampabile(p.SezTestata[15]), fattura);
    EXPECT_EQ(ParametroStampabile(p.SezDatiAggiuntivi[2]), fattura);
    EXPECT_EQ(ParametroStampabile(p.SezDatiAggiuntivi[17]), fattura);
    const CodiceModulo& sepa = p.CodiciModulo[6];
    EXPECT_EQ(sepa.CodiceOk, fattura);
    if (fattura) {
      EXPECT_EQ(sepa.TipoCodice, 0);
      EXPECT_EQ(sepa.TestoCodice.split(QStringLiteral("<i>")).size(), 6);
      EXPECT_TRUE(sepa.TestoCodice.startsWith(QStringLiteral("[RigaInd1]<i>[TD17]<i><i>[TT15]")));
      EXPECT_GE(sepa.CodiceX, 0);
      EXPECT_LE(sepa.CodiceX + sepa.CodiceL, 210);
      EXPECT_LE(sepa.CodiceY + sepa.CodiceH, 297);
      EXPECT_GE(sepa.CodiceL, 20) << "a payment code smaller than 2 cm is hard to read";
    }
    // Transport data on delivery notes.
    EXPECT_EQ(ParametroStampabile(p.SezDatiAggiuntivi[13]), c.tipo == 2);

    // Nothing printed at a fixed place leaves the sheet, runs into another box or into the
    // rows.
    const std::vector<Riquadro> riquadri = RiquadriPagina(p);
    for (std::size_t i = 0; i < riquadri.size(); ++i) {
      ControllaNelFoglio(riquadri[i]);
      EXPECT_FALSE(riquadri[i].sopra < p.YFineDettaglio + 3 &&
                   riquadri[i].sotto > p.YInizioDettaglio - 2)
          << riquadri[i].cosa.toStdString() << " lies in the rows";
      for (std::size_t j = i + 1; j < riquadri.size(); ++j)
        EXPECT_FALSE(Sovrapposti(riquadri[i], riquadri[j]))
            << riquadri[i].cosa.toStdString() << " and " << riquadri[j].cosa.toStdString();
    }
    if (fattura) {
      const Riquadro codice{QStringLiteral("SEPA"), sepa.CodiceX, sepa.CodiceX + sepa.CodiceL,
                            sepa.CodiceY, sepa.CodiceY + sepa.CodiceH};
      for (const Riquadro& r : riquadri)
        EXPECT_FALSE(Sovrapposti(codice, r)) << r.cosa.toStdString();
    }
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(ModuliPredefinitiTest, UnSecondoAvvioNonRiscriveUnModelloCambiato) {
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  const QString fattura = FileModulo(QStringLiteral("Fattura Def"));
  {
    QFile f(fattura);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("File parametri documento per Qor dal 24/06/2022\r\nIl mio modello\r\n");
  }
  const QByteArray mio = Leggi(fattura);
  QFile::remove(FileModulo(QStringLiteral("Preventivo Def")));
  // A layout of the same name in the archives folder, in other letters, counts too.
  QFile::remove(FileModulo(QStringLiteral("O-Lavori Def")));
  {
    QFile f(DirArchivi + QStringLiteral("/o-lavori def.pdp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x\r\n");
  }

  EXPECT_EQ(InstallaModuliPredefiniti(), 1);
  EXPECT_EQ(Leggi(fattura), mio);
  EXPECT_TRUE(QFileInfo::exists(FileModulo(QStringLiteral("Preventivo Def"))));
  EXPECT_FALSE(QFileInfo::exists(FileModulo(QStringLiteral("O-Lavori Def"))));
}

TEST_F(ModuliPredefinitiTest, UnDiscoPienoNonLasciaModelliTagliati) {
  {
    test::DiscoPieno disco(600);
    EXPECT_EQ(InstallaModuliPredefiniti(), 0);
  }
  // Each failed layout is reported and none is left cut under its name.
  ASSERT_EQ(porta().messaggi.size(), 6u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Fattura Def.Pdp")));
  EXPECT_TRUE(QDir(DirModuli).entryList({QStringLiteral("*.Pdp")}, QDir::Files).isEmpty());
  // With room again the next start installs them.
  EXPECT_EQ(InstallaModuliPredefiniti(), 6);
}

TEST_F(ModuliPredefinitiTest, UnaCartellaDeiModelliImpossibileVieneSegnalata) {
  // A file where the folder should be.
  QDir(DirModuli).removeRecursively();
  QDir().mkpath(QFileInfo(DirModuli).path());
  {
    QFile f(DirModuli);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(InstallaModuliPredefiniti(), 0);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(
      QStringLiteral("La cartella dei modelli di stampa")))
      << porta().messaggi[0].testo.toStdString();
}

TEST_F(ModuliPredefinitiTest, LInstallazioneLasciaComeEraIlModelloInMemoria) {
  AzzeraParametriDocumento();
  ParametriDocumento.NoteModulo = QStringLiteral("in modifica");
  ParametriDocumento.SezTestata[9].Lung1 = 33;
  const TParametriDocumento prima = ParametriDocumento;
  ASSERT_EQ(InstallaModuliPredefiniti(), 6);
  EXPECT_TRUE(ParametriDocumento == prima);
}

}  // namespace
}  // namespace qo
