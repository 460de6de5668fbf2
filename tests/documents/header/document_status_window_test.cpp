#include "document_header/document_status_window.h"

#include "documents/store/document_records.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace qo {
namespace {

class PannelloStato : public test::AmbienteTest {
 protected:
  // Opens the panel on the byte; the handler works the window.
  bool Apri(std::uint8_t& stato, bool aggiornamenti, const std::function<void(TFormScaric&)>& fai,
            const QString& trasferito = QString()) {
    porta().gestori[QStringLiteral("TFormScaric")] = [fai](QDialog& d) {
      fai(static_cast<TFormScaric&>(d));
    };
    return ModificaStatoDocumento(stato, aggiornamenti, trasferito);
  }
  static QStringList Visibili(const TFormScaric& f) {
    QStringList voci;
    for (const QCheckBox* c : f.CheckBox)
      if (!c->isHidden()) voci << c->text() + (c->isChecked() ? QStringLiteral("*") : QString());
    return voci;
  }
};

// Printed and e-mailed (5): "Stampato" unticked gives 4; "Annulla" leaves the byte.
TEST_F(PannelloStato, StatoDiUscita) {
  TipoDocAttivo = TipoDocFattura;
  InvioSdiPortaleOk = false;
  std::uint8_t stato = 5;
  EXPECT_TRUE(Apri(stato, false, [](TFormScaric& f) {
    EXPECT_EQ(
        Visibili(f),
        (QStringList{QStringLiteral("Stampato*"), QStringLiteral("Creato in PDF"),
                     QStringLiteral("Inviato per email*"), QStringLiteral("Inviato tramite pec")}));
    EXPECT_FALSE(f.Button_Tutti->isHidden());
    f.CheckBox[0]->setChecked(false);
    test::Clicca(f, QStringLiteral("BitBtn1"));
  }));
  EXPECT_EQ(stato, 4);
  EXPECT_FALSE(Apri(stato, false, [](TFormScaric& f) {
    f.CheckBox[1]->setChecked(true);
    test::Clicca(f, QStringLiteral("BitBtn2"));
  }));
  EXPECT_EQ(stato, 4);
}

// A delivery note's transfer mark switches without a window.
TEST_F(PannelloStato, DdtSenzaFinestra) {
  for (int tipo : {TipoDocDdt, TipoDocDdtAcquisto}) {
    SCOPED_TRACE(tipo);
    TipoDocAttivo = tipo;
    std::uint8_t stato = 1;
    EXPECT_TRUE(ModificaStatoDocumento(stato, true, QString()));
    EXPECT_EQ(stato, 0);
    EXPECT_TRUE(ModificaStatoDocumento(stato, true, QString()));
    EXPECT_EQ(stato, 1);
  }
}

// On an invoice "Tutti" with "Estatto conto" unticked ticks all four; pressed again it unticks
// them. The bit of a fifth box never survives the invoice window.
TEST_F(PannelloStato, FatturaTutti) {
  TipoDocAttivo = TipoDocFatturaAcquisto;
  std::uint8_t stato = 16 + 1;
  Apri(stato, true, [](TFormScaric& f) {
    EXPECT_EQ(f.Label_Titolo->text(), QStringLiteral("Aggiornamenti effettuati:"));
    EXPECT_EQ(Visibili(f),
              (QStringList{QStringLiteral("Movimenti*"), QStringLiteral("Estatto conto"),
                           QStringLiteral("Prima Nota contabile"), QStringLiteral("Scadenze")}));
    test::Clicca(f, QStringLiteral("Button_Tutti"));
    EXPECT_EQ(f.Stato(), 15);
    test::Clicca(f, QStringLiteral("Button_Tutti"));
    EXPECT_EQ(f.Stato(), 0);
    test::Clicca(f, QStringLiteral("Button_Tutti"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  });
  EXPECT_EQ(stato, 15);
}

// A quote: no "Tutti", the transfer line shown, "nella Vendita al Dettaglio" hidden and kept.
TEST_F(PannelloStato, PreventivoTrasferito) {
  TipoDocAttivo = TipoDocPreventivo;
  std::uint8_t stato = 8;
  Apri(
      stato, true,
      [](TFormScaric& f) {
        EXPECT_TRUE(f.Button_Tutti->isHidden());
        EXPECT_EQ(f.Label_Titolo->text(), QStringLiteral("Documento trasferito"));
        EXPECT_EQ(f.Label_Trasf->text(), QStringLiteral("il 03/05/2024 nell'Ordine N. 7"));
        EXPECT_FALSE(f.Label_Trasf->isHidden());
        EXPECT_EQ(
            Visibili(f),
            (QStringList{QStringLiteral("nei Lavori"), QStringLiteral("nelle Fatture Proforme"),
                         QStringLiteral("nelle Fatture"), QStringLiteral("da non trasferire")}));
        for (int i : {0, 1, 2, 4}) f.CheckBox[i]->setChecked(true);
        test::Clicca(f, QStringLiteral("BitBtn1"));
      },
      QStringLiteral("il 03/05/2024 nell'Ordine N. 7"));
  EXPECT_EQ(stato, 1 + 2 + 4 + 8 + 16);

  // An order has no "nei Lavori" box.
  TipoDocAttivo = TipoDocOrdineCliente;
  stato = 0;
  Apri(stato, true, [](TFormScaric& f) {
    EXPECT_TRUE(f.CheckBox[0]->isHidden());
    EXPECT_TRUE(f.Label_Trasf->isHidden());
    test::Clicca(f, QStringLiteral("BitBtn2"));
  });
}

}  // namespace
}  // namespace qo
