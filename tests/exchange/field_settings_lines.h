#pragma once

// The settings lines every field export's parameter file starts with, as the descriptions of
// the summary export and of the web-shop export list them: settings whose eleven common lines
// are all told apart, the lines they give and the check of the settings read back.

#include "exchange/fieldexport/field_export_engine.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace qo::test {

// File name (with blanks that the line trims), folder, row type, qualifier, delimiter,
// numeric transformation (0: an empty line), categories, "same file name" (ticked), "field
// names" (not: an empty line), the specifications' qualifier and delimiter.
inline void ImpostaComuniCampiProva(ImpostazioniCampi& i) {
  i.nomeFile = QStringLiteral(" uscita.csv ");
  i.cartella = QStringLiteral("/uscita");
  i.tipoRiga = 1;
  i.qualificatore = 2;
  i.delimitatore = 3;
  i.numerici = 0;
  i.categorie = 2;
  i.stessoNome = true;
  i.nomiCampi = false;
  i.qualificatoreSpec = 1;
  i.delimitatoreSpec = 4;
}

inline const QStringList RigheComuniCampiProva = {"uscita.csv", "/uscita", "1", "2", "3", "",
                                                  "2",          "1",       "",  "1", "4"};

inline void ControllaComuniCampiProva(const ImpostazioniCampi& l) {
  EXPECT_EQ(l.nomeFile, QStringLiteral("uscita.csv"));
  EXPECT_EQ(l.cartella, QStringLiteral("/uscita"));
  EXPECT_EQ(l.tipoRiga, 1);
  EXPECT_EQ(l.qualificatore, 2);
  EXPECT_EQ(l.delimitatore, 3);
  EXPECT_EQ(l.numerici, 0);
  EXPECT_EQ(l.categorie, 2);
  EXPECT_TRUE(l.stessoNome);
  EXPECT_FALSE(l.nomiCampi);
  EXPECT_EQ(l.qualificatoreSpec, 1);
  EXPECT_EQ(l.delimitatoreSpec, 4);
}

}  // namespace qo::test
