#pragma once

// The checks of the "Parametri" page that the grid export and the exports by field
// specifications share: the items of the delimiter and qualifier, the file button, the folder
// button and the button that opens the folder ("Cartella"), each worked as a person would,
// with the values the page showed before the two windows called one routine.

#include "foundation/globals.h"
#include "platform/external_programs.h"
#include "platform/radio_group.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QLineEdit>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace qo::test {

// sfoglia and cartella: the object names of the file and folder buttons.
inline void ControllaPulsantiFileEsportazione(QWidget& f, const QString& sfoglia,
                                              const QString& cartella) {
  auto* delimitatore = Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup3_Del"));
  auto* qualificatore = Controllo<platform::GruppoRadio>(f, QStringLiteral("RadioGroup2_Qu"));
  ASSERT_TRUE(delimitatore != nullptr && qualificatore != nullptr);
  EXPECT_EQ(delimitatore->Voci(),
            QStringList({"niente", ", virgola", "  tabulazione", "; punto e virgola", ": due punti",
                         "  spazio", "$ dollaro", "# cancelletto", "@ chiocciola", "|  barra",
                         "* asterisco", "invio"}));
  EXPECT_EQ(qualificatore->Voci(),
            QStringList({"   {niente}", "'  {singolo apice}", "\" {doppio apice}"}));

  QLineEdit* nome = Controllo<QLineEdit>(f, QStringLiteral("Edit1"));
  QLineEdit* dove = Controllo<QLineEdit>(f, QStringLiteral("Edit2"));
  ASSERT_TRUE(nome != nullptr && dove != nullptr);
  nome->setText(QStringLiteral("prima.txt"));
  dove->setText(QStringLiteral("/cartella/prima"));
  struct Caso {
    const char* scelta;  // nullptr: the choice is cancelled
    const char* nome;
    const char* cartella;
  };
  const Caso casi[] = {
      {"/dati/esporta/clienti", "clienti.txt", "/dati/esporta"},
      {"/dati/altra/saldi.csv", "saldi.csv", "/dati/altra"},
      {nullptr, "saldi.csv", "/dati/altra"},
      {"fornitori", "fornitori.txt", "/dati/altra"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.scelta != nullptr ? c.scelta : "annullata");
    if (c.scelta != nullptr) Porta().fileScelti.push_back(QString::fromUtf8(c.scelta));
    Porta().fileChiesti.clear();
    Clicca(f, sfoglia);
    EXPECT_EQ(Porta().fileChiesti,
              QStringList({"Nome da dare al file di testo che conterrà i dati esportati"}));
    EXPECT_EQ(nome->text(), QString::fromUtf8(c.nome));
    EXPECT_EQ(dove->text(), QString::fromUtf8(c.cartella));
  }
  Porta().cartelleScelte.push_back(QStringLiteral("/dati/scelta"));
  Clicca(f, cartella);
  EXPECT_EQ(dove->text(), QStringLiteral("/dati/scelta"));
  Clicca(f, cartella);  // cancelled: the folder stays
  EXPECT_EQ(dove->text(), QStringLiteral("/dati/scelta"));

  // "Cartella" opens Edit2's folder, or the exchange folder while Edit2 is blank.
  DirScambio = DirDati + QStringLiteral("/Scambio");
  QStringList aperti;
  platform::ImpostaApriConProgrammaAssociato([&aperti](const QUrl& u) {
    aperti << u.toLocalFile();
    return true;
  });
  Clicca(f, QStringLiteral("Button_ApriPdf"));
  dove->setText(QStringLiteral("  "));
  Clicca(f, QStringLiteral("Button_ApriPdf"));
  platform::ImpostaApriConProgrammaAssociato({});
  EXPECT_EQ(aperti, (QStringList{QStringLiteral("/dati/scelta"), DirScambio}));
}

}  // namespace qo::test
