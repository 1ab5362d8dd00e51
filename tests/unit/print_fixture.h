// PDF documents for the printing tests, and what poppler's tools say of them.

#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/print/page_metafile.h"

namespace print {

struct FixturePage {
  PageSize size;
  std::string text;
};

// A PDF whose pages each show a line of text and a small bitmap, as a page
// that the engine printed does.
inline std::string MakePdf(const std::vector<FixturePage>& pages) {
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  std::string kids;
  for (const auto& page : pages) {
    const int number = objects.size() + 1;
    kids += std::to_string(number) + " 0 R ";
    const std::string content =
        "BT /F1 24 Tf 72 72 Td (" + page.text +
        ") Tj ET q 40 0 0 40 72 120 cm BI /W 2 /H 2 /CS /RGB /BPC 8 ID " +
        std::string(12, '\x01') + " EI Q";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
                      std::to_string(page.size.width) + " " +
                      std::to_string(page.size.height) +
                      "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                      std::to_string(number + 1) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(content.size()) +
                      " >>\nstream\n" + content + "\nendstream");
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " +
               std::to_string(pages.size()) + " >>";

  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) +
         "\n0000000000 65535 f \n";
  for (const size_t offset : offsets) {
    char entry[21];
    snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// What a poppler tool says of `pdf`.
inline std::string Inspect(const std::string& tool, const std::string& pdf,
                           const std::string& output_file = "") {
  const auto file =
      testing::TempDir() + "print" + std::to_string(getpid()) + ".pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  FILE* pipe =
      popen((tool + " " + file + " " + output_file + " 2>&1").c_str(), "r");
  std::string output;
  char buffer[4096];
  while (const size_t n = fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << tool << ": " << output;
  std::remove(file.c_str());
  return output;
}

inline std::string TextOf(const std::string& pdf) {
  return Inspect("pdftotext -raw", pdf, "-");
}

}  // namespace print
