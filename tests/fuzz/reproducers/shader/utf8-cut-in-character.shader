<?xml version="1.0" encoding="UTF-8"?>
<Shader type="vertex"><Source>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxðŸ